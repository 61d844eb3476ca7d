#pragma once

#include <QTimer>
#include <QWidget>

// A small spinning activity indicator without a value: twelve spokes, the
// brightest one turning round while the wheel is shown.
class ProgressWheel : public QWidget {
    Q_OBJECT
public:
    static constexpr int Spokes = 12;
    static constexpr int StepMilliseconds = 80;

    explicit ProgressWheel(QWidget *parent = nullptr);

    // The spoke drawn brightest, 0 to Spokes - 1.
    int step() const { return m_step; }
    // Moves the wheel on by one spoke (its own timer does this while shown).
    void advance();
    const QTimer &turnTimer() const { return m_timer; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer m_timer;
    int m_step = 0;
};
