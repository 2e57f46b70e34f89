#pragma once
// "ACESSO REMOTO": the customer grants or revokes consent for the maker's remote support; the
// consent lives in the customer's row at the maker (TFrmConexaoMYSQL).
#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDMPrincipal;
class TFrmConexaoMYSQL;

class TFrmAcessoRemoto : public QDialog {
    Q_OBJECT
public:
    TFrmAcessoRemoto(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TFrmAcessoRemoto() override;

    // The checks of a grant or a revocation, in their order: the notice, empty when they pass.
    static QString Confere(bool bConcordo, const QString& sNome, const QString& sCPF);

    QLineEdit* EdtsituAtual = nullptr;
    QLineEdit* EdtNomeAtu = nullptr;
    QLineEdit* EdtCPFAtu = nullptr;
    QLineEdit* EdtDataAtu = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QGroupBox* GrpAutorizar = nullptr;
    QLineEdit* EdtNomeAut = nullptr;
    QLineEdit* EdtCPFAUT = nullptr;
    QCheckBox* chkConcordo = nullptr;
    QPushButton* btnAut = nullptr;
    QGroupBox* grpdesautoriza = nullptr;
    QLineEdit* EdtNomeNAut = nullptr;
    QLineEdit* EdtCPFNAut = nullptr;
    QPushButton* BntNAut = nullptr;
    bool bFecha = false;
    QString sCodCliAdm;

    // The link to the maker this window uses (made on the first show unless a test gives one).
    std::unique_ptr<TFrmConexaoMYSQL> Conexao;

public slots:
    void btnAutClick();
    void BntNAutClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void abre();
    void grava(bool bAutoriza, const QString& sNome, const QString& sCPF);
    TDMPrincipal& m_p;
    bool m_aberta = false;
};
