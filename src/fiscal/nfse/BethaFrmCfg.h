#pragma once
// The settings windows of the Betha and Ginfes families, "CONFIGURAÇÕES - NFS-e BETHA" and
// "CONFIGURAÇÕES - NFS-e GINFES": one window over TCfgNFSeBetha, the two differing in the title,
// the defaults of a new row and the tab shown first. Closing asks to save; a refused save on
// closing closes without storing, and a "No" ends with Cancel.
#include "fiscal/nfse/BethaCfg.h"

#include <QDialog>
#include <QList>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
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
} // namespace ControlesBetha
