#pragma once
// While one of these lives, tell() and ask() show no box: every box is recorded in `shown`, and each
// question takes the next of `answers` (No once they have run out).
#include <QList>

#include "gui/prompts.h"

struct ScriptedPrompts {
    QList<prompts::Record> shown;
    QList<bool> answers;

    ScriptedPrompts()
    {
        prompts::script([this](const prompts::Record& record) { shown.append(record); },
                        [this](const QString&) { return answers.isEmpty() ? false : answers.takeFirst(); });
    }
    ~ScriptedPrompts() { prompts::unscript(); }
    ScriptedPrompts(const ScriptedPrompts&) = delete;
    ScriptedPrompts& operator=(const ScriptedPrompts&) = delete;

    QString last() const { return shown.isEmpty() ? QString() : shown.last().text; }
};
