#pragma once
// A form survey of the maker, one window "Enquete" per question, its answer rows built from the
// local copy; and the driver that copies the survey, walks its questions forwards and back and
// sends the answers.
#include <QDialog>

#include <functional>

class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class TDMPrincipal;

class TFrmEnquete : public QDialog {
    Q_OBJECT
public:
    TFrmEnquete(TDMPrincipal& principal, QWidget* parent = nullptr);

    // The survey of that code: copied, answered, sent; true when the answers were sent (false when
    // the copy failed, the maker cannot be reached or the user left the first question).
    static bool RespEnquete(TDMPrincipal& principal, QWidget* pai, int iCodEqt);

    int iCodEQT = 0;
    int iCodPerg = 0;
    int iTotPerg = 0;
    int iNumPerg = 1;
    QString sLogin; // the company's login with the maker
    bool bProxima = false;  // left with "Próxima"/"Concluir"
    bool bAnterior = false; // left with "Anterior"

    QLabel* lblPergunta = nullptr;
    QLabel* lblQtdPergunta = nullptr;
    QPushButton* BtnProxFinaliz = nullptr;
    QPushButton* BtnAnterior = nullptr;
    QScrollArea* ScrollBox = nullptr;
    QPlainTextEdit* memoOutros = nullptr;

    // The answer the user confirms leaving the "other" text aside (Yes/No, unless a test answers).
    std::function<bool(const QString& sPergunta)> Pergunta;

public slots:
    void BtnProxFinalizClick();
    void BtnAnteriorClick();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void montaLinhas();
    TDMPrincipal& m_p;
    QString m_tipo;
    bool m_outros = false;
    bool m_montado = false;
    bool m_fechando = false;
    QList<QPair<QAbstractButton*, QString>> m_escolhas;
    QPlainTextEdit* m_memo = nullptr;
};
