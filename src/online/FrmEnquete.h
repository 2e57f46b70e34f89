#pragma once
// A form survey of the maker, one window "Enquete" per question, its answer rows built from the
// local copy; and the driver that copies the survey, walks its questions forwards and back and
// sends the answers.
#include <QDialog>

#include <functional>
#include <memory>

class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class TDMPrincipal;
class TFrmConexaoMYSQL;

class TFrmEnquete : public QDialog {
    Q_OBJECT
public:
    TFrmEnquete(TDMPrincipal& principal, QWidget* parent = nullptr);

    // The survey of that code: copied, answered, sent; true when the answers were sent (false when
    // the copy failed, the maker cannot be reached or the user left the first question).
    static bool RespEnquete(TDMPrincipal& principal, QWidget* pai, int iCodEqt);
    // The questions of the local copy walked, one window each, forwards and back: true when the
    // last one was confirmed, false when the user went back from the first (or there are none).
    static bool Percorre(TDMPrincipal& principal, QWidget* pai, int iCodEqt, const QString& sLogin);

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

// A web survey this customer has not finished ("ENQUETE"), shown at the start when the maker
// offers one. Its questions come from the maker's survey tables and are answered in the question
// windows above; the answers go to the maker and the survey is then marked finished in the
// quality-control database, so it is not offered again. A maker that cannot be reached or a
// survey it does not hold there is said in the window; answers the maker did not take, or a
// survey it could not close, by a notice too, and the survey is offered again at the next start.
// The survey's page (sUrl) opens in the outside browser when its questions are not held here.
class TFrmEnqueteOnline : public QDialog {
    Q_OBJECT
public:
    TFrmEnqueteOnline(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmEnqueteOnline() override;

    // The survey's page on the maker's online-service server for that customer, survey and
    // contact ("/enquetes/responderenquete.php", its values encoded); empty without the server.
    static QString Pagina(int iCodCliAdm, int iCodEnquete, const QString& sContato);

    int iCodEnquete = 0; // the web survey
    int iCodCliAdm = 0;  // the customer code with the maker
    QString sUrl;        // its page
    bool bEnviada = false; // the answers reached the maker and the survey was closed there

    QLabel* lblTitulo = nullptr;
    QLabel* lblSituacao = nullptr;
    QPushButton* BtnResponder = nullptr;
    QPushButton* BtnPagina = nullptr; // "Abrir no navegador"
    QPushButton* BtnFechar = nullptr;

public slots:
    void BtnResponderClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void carrega();
    TDMPrincipal& m_p;
    std::unique_ptr<TFrmConexaoMYSQL> m_link;
    bool m_carregado = false;
};
