#pragma once
// The card terminal's option question (caption "TEF"): the title in bold, the options one per
// line, and "Informe a opção:" with a key typed and Enter. Only a key of the options closes it;
// Alt+F4 is refused. The checks are plain functions so the scripted dialogue runs them too.
#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class TDMPrincipal;

class TFrmPerguntaTEF : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sTitulo MEMBER sTitulo)
    Q_PROPERTY(QString sMsg MEMBER sMsg)
public:
    explicit TFrmPerguntaTEF(TDMPrincipal& principal, QWidget* parent = nullptr);

    QString sTitulo;
    QString sMsg;   // options as key ":" label, ";" between them: "1:Sim;2:Não;3:Reimprime"
    QString sOpcao; // the key accepted

    QLabel* lblTitulo = nullptr;
    QLabel* lblOpcoes = nullptr;
    QLineEdit* EdtOpcao = nullptr;

    // The options one per line.
    static QString Opcoes(const QString& sMsg);
    // The keys of the options, in order; reading stops once what is left, trimmed, holds two
    // characters or fewer.
    static QStringList Chaves(const QString& sMsg);
    // Why the entry is refused ("Informe uma opção.", "Opção informada está incorreta."), empty
    // when it is one of the keys.
    static QString ValidaOpcao(const QString& sMsg, const QString& sEntrada);
    // Why a text typed for the card terminal is refused: shorter than iTamMin or longer than
    // iTamMax characters (a bound of 0 or less is none); empty when it fits.
    static QString ValidaInforme(const QString& sTexto, int iTamMin, int iTamMax);

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void confirma();
    TDMPrincipal& m_p;
    bool m_bAceito = false;
};
