#pragma once
// The settings windows of the Betha and Ginfes families, "CONFIGURAÇÕES - NFS-e BETHA" and
// "CONFIGURAÇÕES - NFS-e GINFES": one window over TCfgNFSeBetha, the two differing in the title,
// the defaults of a new row and the tab shown first. Closing asks to save; a refused save on
// closing closes without storing, and a "No" ends with Cancel.
#include "fiscal/nfse/BethaCfg.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QVariant>

#include <functional>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TDMPrincipal;
class TEditValor;

// A control and the column it shows, both ways.
struct TLigacaoBetha {
    std::function<void()> mostra;
    std::function<void()> colhe;
};

class TFrmCfgNFSeBethaBase : public QDialog {
    Q_OBJECT
public:
    TFrmCfgNFSeBethaBase(TDMPrincipal& principal, QWidget* pai, bool bGinfes);

    TCfgNFSeBetha Config;
    QToolButton* ImgLocProd = nullptr;
    QLineEdit* EdtUF = nullptr;
    QLineEdit* EdtMunicipio = nullptr;
    QComboBox* CbxTipoCert = nullptr;
    QLineEdit* EdtSerie = nullptr;
    QComboBox* CbxTipoRps = nullptr;
    QComboBox* CbxNatureza = nullptr;
    QCheckBox* ChkRegEsp = nullptr;
    QLineEdit* EdtCnae = nullptr;
    QCheckBox* ChkSimples = nullptr;
    QCheckBox* ChkIncentivo = nullptr;
    QCheckBox* ChkTeste = nullptr;
    QTabWidget* PageControl = nullptr;
    QLineEdit* EdtNumRps = nullptr;
    QPushButton* BtnSalva = nullptr;

public slots:
    void BtnSalvaClick();
    void ImgLocProdClick();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void mostra();
    void colhe();
    TDMPrincipal& m_p;
    QList<TLigacaoBetha> m_ligacoes;
    bool m_bFechando = false;
};

class TFrmCfgNFSeBetha : public TFrmCfgNFSeBethaBase {
    Q_OBJECT
public:
    TFrmCfgNFSeBetha(TDMPrincipal& principal, QWidget* pai) : TFrmCfgNFSeBethaBase(principal, pai, false) {}
};

class TFrmCfgNFSeGinfes : public TFrmCfgNFSeBethaBase {
    Q_OBJECT
public:
    TFrmCfgNFSeGinfes(TDMPrincipal& principal, QWidget* pai) : TFrmCfgNFSeBethaBase(principal, pai, true) {}
};

// The controls of the family's combos and boxes, as the settings and the preparation windows
// show them: each combo keeps the stored code in its item data.
namespace ControlesBetha {
QComboBox* Combo(QWidget* pai, const char* nome, const QList<QPair<const char*, const char*>>& opcoes);
QList<QPair<const char*, const char*>> TiposRps();
QList<QPair<const char*, const char*>> Naturezas();
QList<QPair<const char*, const char*>> Regimes();
QList<QPair<const char*, const char*>> SituacoesIss();
// Binds a combo to a column: a code the list lacks shows as typed text.
TLigacaoBetha LigaCombo(QComboBox* c, std::function<QString()> le, std::function<void(const QString&)> grava);
// A check box of "1" ticked, "2" not (an empty value not ticked).
TLigacaoBetha LigaSimNao(QCheckBox* c, std::function<QString()> le, std::function<void(const QString&)> grava);
TLigacaoBetha LigaTexto(QLineEdit* e, std::function<QString()> le, std::function<void(const QString&)> grava);
TLigacaoBetha LigaValor(TEditValor* e, std::function<double()> le, std::function<void(double)> grava);

// A named text box of at most n characters, read-only when bSo.
QLineEdit* Texto(QWidget* pai, const char* nome, int n, bool bSo);
// The preparations' taker page "Destinatário": the group of read-only boxes, one per (label,
// column) with its box and column kept in cliente, and "Alterar dados do Cliente" (btnEditaCli).
void AbaCliente(QTabWidget* abas, const QString& sGrupo, const QList<QPair<const char*, const char*>>& campos,
                QList<QPair<QLineEdit*, QString>>& cliente, QPushButton*& btnEditaCli);
// The boxes of that page from the customer's row; the column "Pessoa" shows "Física" or "Jurídica".
void MostraCliente(TDMPrincipal& principal, const QVariant& iCodCli, const QList<QPair<QLineEdit*, QString>>& cliente);
// "Alterar dados do Cliente": the customer register over the window, dimmed.
void EditaCliente(TDMPrincipal& principal, QWidget* janela, int iCodCli);
// The preparations' bar: "Salvar", "Emitir", "Imprimir", "Configurações", "Excluir RPS".
void BarraPreparacao(QWidget* janela, QBoxLayout* lay, QPushButton*& salvar, QPushButton*& emitir, QPushButton*& imprimir,
                     QPushButton*& configuracoes, QPushButton*& excluir);
// What a user types in any box, check or combo of the window (not while bMostrando) calls alterou.
void LigaAlteracoes(QWidget* janela, const bool& bMostrando, const std::function<void()>& alterou);
} // namespace ControlesBetha
