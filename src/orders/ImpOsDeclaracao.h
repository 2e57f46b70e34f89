#pragma once
// The editor of the pick-up declaration text of one document kind (TFrmCadDeclaracao): "OS" for
// service orders, "OC" for budgets. Opened by the print options with sTipo set; the text is read
// back from TAB_CAD_DECLARACAO at the next print (ImpOs::DeclaracaoDoDocumento).
#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TDMPrincipal;

class TFrmCadDeclaracao : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString sTipo MEMBER sTipo)
public:
    TFrmCadDeclaracao(TDMPrincipal& principal, QWidget* pai = nullptr);

    QString sTipo;

    QLabel* lblTexto = nullptr;
    QPlainTextEdit* DbRichDeclaracao = nullptr;
    QGroupBox* GrpVariaveis = nullptr;
    QPushButton* BtnNome = nullptr;
    QPushButton* BtnCpf = nullptr;
    QPushButton* BtnData = nullptr;
    QPushButton* BtnDataHora = nullptr;
    QPushButton* BtnNumero = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* BtnCancelar = nullptr;

    // The placeholder at the caret, the text around it unchanged; the text is then being edited.
    void AddVariavel(const QString& sVariavel);
    bool Editando() const { return m_editando; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void FormShow();
    void defineEdicao(bool b);
    bool salva();
    void cancela();
    TDMPrincipal& m_p;
    QString m_original;
    bool m_editando = false;
    bool m_carregando = false;
    bool m_mostrada = false;
};
