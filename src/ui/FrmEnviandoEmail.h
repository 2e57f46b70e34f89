#pragma once
// "Enviando E-mail": borderless, on top, a label and the bar of the bytes sent. Made per send,
// shown without waiting and closed when the send ends.
#include <QDialog>

class QLabel;
class QProgressBar;
class TDMPrincipal;

class TFrmEnviandoEmail : public QDialog {
    Q_OBJECT
public:
    TFrmEnviandoEmail(TDMPrincipal& principal, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;     // "Enviando e-mail" unless the caller sets another text
    QProgressBar* Progress = nullptr;

public slots:
    // The sender's progress: the bar runs to the message's size when it is known, else stays.
    void SMTPWorkBegin(qint64 total);
    void SMTPWork(qint64 enviados);
    void SMTPWorkEnd();

private:
    TDMPrincipal& m_p;
    qint64 m_total = 0;
};
