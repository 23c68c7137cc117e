#pragma once
// What the windows show while the update program runs: a small application-modal window that says so,
// with nothing to press, and the wait cursor. Being modal, it keeps every other window from taking
// input, while all of them go on painting.
#include <QDialog>
#include <QString>
#include <memory>

class UpdateBusyIndicator final : public QDialog {
    Q_OBJECT
public:
    // `sentence` says what is going on, in the active language.
    UpdateBusyIndicator(const QString& sentence, QWidget* parent);

public slots:
    // Escape and the window's close do nothing: the indicator goes when the wait ends.
    void reject() override {}
};

// Shows the indicator the first time the wait looks at a program that still runs, and lets the
// windows paint at each look; hides it and restores the cursor when it goes out of scope.
class UpdateRunningIndication {
public:
    UpdateRunningIndication(const QString& sentence, QWidget* parent) : sentence_(sentence), parent_(parent) {}
    ~UpdateRunningIndication();
    UpdateRunningIndication(const UpdateRunningIndication&) = delete;
    UpdateRunningIndication& operator=(const UpdateRunningIndication&) = delete;

    void poll();
    bool shown() const { return indicator_ != nullptr; }

private:
    QString sentence_;
    QWidget* parent_;
    std::unique_ptr<UpdateBusyIndicator> indicator_;
};
