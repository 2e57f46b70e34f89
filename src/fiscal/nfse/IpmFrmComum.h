#pragma once
// The settings and preparation windows the IPM and Acessor Público families share, each family
// giving its lists, its own fields and its actions: the settings over TCfgNFSeFamilia (closing
// asks to save; a "No", or a refused save of a row never stored, ends with Cancel) and the
// preparation over a TPrepNFSeFamilia: the taker ("Destinatário", read-only) and the RPS with its
// service and values pages. The order's dispatch sets iCodOs, iCodCli, iTotSv, iTotDesc (cents)
// and iCodRps (-1: a new RPS, filled and not yet saved). "Salvar" is enabled exactly while the RPS
// has unsaved changes.
#include "fiscal/nfse/BethaFrmCfg.h"
#include "fiscal/nfse/IpmComum.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QFormLayout;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class QToolButton;

namespace FamiliasSimplesNFSe {
// The maker's step-by-step page of a topic (181 settings, 182 cancel) in the computer's browser.
void AbreManual(TDMPrincipal& principal, int iTopico);
// The instructions button's menu: "Manual passo-a-passo" > "Cancelar NFS-e", "Configurar NFS-e".
void LigaManual(TDMPrincipal& principal, QToolButton* botao, QWidget* pai);
} // namespace FamiliasSimplesNFSe

class TFrmCfgNFSeFamilia : public QDialog {
    Q_OBJECT
public:
    TFrmCfgNFSeFamilia(TDMPrincipal& principal, QWidget* pai, const TCfgFamiliaNFSe& familia);

    TCfgNFSeFamilia Config;
    QLineEdit* EdtSerie = nullptr;
    QLineEdit* EdtUsuario = nullptr;
    QLineEdit* EdtSenha = nullptr;
    QLineEdit* EdtNumRps = nullptr;
    QPushButton* BtnSalva = nullptr;

public slots:
    void BtnSalvaClick();

protected:
    // The family's lists and fields: natureza, situação tributária, the service page's rows.
    void monta(const QList<QPair<const char*, const char*>>& naturezas, const char* sRotuloNatureza,
               const QList<QPair<const char*, const char*>>& situacoesIss, QFormLayout*& servico, QFormLayout*& abaixo);
    TLigacaoBetha texto(QWidget* pai, QFormLayout* l, const char* rotulo, const char* coluna, int n);
    void mostra();
    void closeEvent(QCloseEvent* e) override;
    TDMPrincipal& m_p;
    QList<TLigacaoBetha> m_ligacoes;

private:
    void colhe();
};

class TFrmPrepNFSeIpmAcessor : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int iCodOs MEMBER iCodOs)
    Q_PROPERTY(int iCodCli MEMBER iCodCli)
    Q_PROPERTY(qint64 iTotSv MEMBER iTotSv)
    Q_PROPERTY(qint64 iTotDesc MEMBER iTotDesc)
    Q_PROPERTY(int iCodRps MEMBER iCodRps)
public:
    TFrmPrepNFSeIpmAcessor(TDMPrincipal& principal, QWidget* pai);

    int iCodOs = -1;
    int iCodCli = -1;
    qint64 iTotSv = 0;
    qint64 iTotDesc = 0;
    int iCodRps = -1;

    bool AbreRps();

    QLineEdit* EdtNumRps = nullptr;
    QLineEdit* EdtSituacao = nullptr;
    QLineEdit* EdtMunicipio = nullptr;
    QPlainTextEdit* MemoDiscr = nullptr;
    QPushButton* BtnSalvar = nullptr;
    QPushButton* btnEmitir = nullptr;
    QPushButton* cxButton5 = nullptr; // "Imprimir"
    QPushButton* cxButton7 = nullptr; // "Configurações"
    QPushButton* cxButton8 = nullptr; // "Excluir RPS"
    QPushButton* cxButton9 = nullptr; // "Recalcular"
    QPushButton* btnEmitente = nullptr;
    QPushButton* btnDestinatario = nullptr;
    QPushButton* btnEditaCli = nullptr;

public slots:
    void BtnSalvarClick();
    void btnEmitirClick();

protected:
    // Built by the family's constructor once its logic exists.
    void monta(TPrepNFSeFamilia& prep, const QList<QPair<const char*, const char*>>& naturezas, const char* sRotuloNatureza,
               const QList<QPair<const char*, const char*>>& situacoesIss, QGridLayout*& dados, QGridLayout*& servico);
    virtual void emite() = 0;
    virtual void imprime() = 0;
    virtual bool podeEmitir() const { return true; }
    virtual const char* janelaCfg() const = 0;
    virtual void aposConfiguracao() {}
    TLigacaoBetha texto(QWidget* pai, const char* nome, const char* coluna, int n, bool so);
    void mostra();
    void colhe();
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    TDMPrincipal& m_p;
    TPrepNFSeFamilia* m_prep = nullptr;
    QList<TLigacaoBetha> m_ligacoes;

private:
    QList<QPair<QLineEdit*, QString>> m_cliente;
    bool m_bAberto = false;
    bool m_bMostrando = false;
};
