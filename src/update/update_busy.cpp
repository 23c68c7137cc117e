/*
 * Builds the modal window shown during a wait and ties it, with the wait cursor, to the lifetime
 * of a polling object. The first poll puts both up, later polls only run pending events, and the
 * destructor takes both down.
 */
#include "update/update_busy.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

UpdateBusyIndicator::UpdateBusyIndicator(const QString& sentence, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("update_running"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    if (parent) setWindowTitle(parent->windowTitle());

    auto* text = new QLabel(sentence, this);
    text->setObjectName(QStringLiteral("update_running_text"));
    auto* bar = new QProgressBar(this);
    bar->setRange(0, 0);  // no end known: the bar moves to and fro
    bar->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(bar);
    setFixedSize(sizeHint());
}

UpdateRunningIndication::~UpdateRunningIndication()
{
    // Without a poll nothing was pushed on the cursor stack; after any number of polls exactly one
    // cursor was, so one restore balances it.
    if (!indicator_) return;
    indicator_->hide();
    QApplication::restoreOverrideCursor();
}

void UpdateRunningIndication::poll()
{
    if (!indicator_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        indicator_ = std::make_unique<UpdateBusyIndicator>(sentence_, parent_);
        indicator_->show();
    }
    QCoreApplication::processEvents();
}
