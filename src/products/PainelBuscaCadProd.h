#pragma once
// "BUSCA RÁPIDA": the lower half of the product register. A search fills the grid with the
// matching products; picking a row asks the register to open that product (AbreProduto). The
// grid's column widths and order are kept in GRIDS/CADPROD.INI beside the executable, section
// "CADPROD". The work is TBuscaCadProd's.
#include "products/BuscaCadProd.h"

#include <QWidget>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;
class TDMPrincipal;

class TPainelBuscaCadProd : public QWidget {
    Q_OBJECT
public:
    explicit TPainelBuscaCadProd(TDMPrincipal& principal, QWidget* parent = nullptr);
    ~TPainelBuscaCadProd() override;

    // What the register tells the panel. VerificaSalvar: settles every pending change of the
    // register (false when the search must not run); run on Enter and on each key typed in the
    // edit, and before a double click opens a row. VerificaCfop: the question about the
    // product's CFOP list (false when it stays modified); run by the buttons and keys typed in
    // the grid. Unset, both answer true.
    std::function<bool()> VerificaSalvar;
    std::function<bool()> VerificaCfop;

    // Focus in the search edit with its text selected (Ctrl+P, the "GERAL" tab, showing).
    void FocaBusca();
    // What BitBtn2 does (also the "COMPLEMENTARES" tab's button): the search with the edit's
    // text and choices; the focus stays where it is.
    void Pesquisa();
    // The choice "Tem" (true) or "Começa com", for the register's window storage.
    bool Tem() const;
    void DefineTem(bool bTem);

    // The grid settings file (GRIDS/CADPROD.INI in the installation folder).
    static QString ArquivoGrade();
    // Writes the grid's widths and order now (also done when the panel goes, unless restored).
    void GuardaGrade();

    TModeloBuscaCadProd* Modelo() const { return QryBusca; }
    TBuscaCadProd& Busca() { return m_busca; }

    // ---- controls -----------------------------------------------------------------------
    QGroupBox* GrpBusca = nullptr;      // "BUSCA RÁPIDA"
    QLineEdit* edtpesq = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QComboBox* CmbPesq = nullptr;       // "Pesquisar por:"
    QRadioButton* RadTem = nullptr;     // "Tem"
    QRadioButton* RadComeca = nullptr;  // "Começa com"
    QCheckBox* ChkInativos = nullptr;   // "Incluir Inativos"
    QTableView* DBGrid1 = nullptr;
    TModeloBuscaCadProd* QryBusca = nullptr;
    QMenu* PopGrade = nullptr;
    QAction* RestaurarPadrao = nullptr; // "Restaurar padrao da grade"

signals:
    // Open this product in the register above.
    void AbreProduto(int iCodEst);
    // The grid file was deleted after the question was answered Yes: the register closes.
    void RestaurarGrade();

public slots:
    void edtpesqKeyPress();     // Enter
    void edtpesqChange();       // each key typed
    void BitBtn2Click();
    void RadTemClick();
    void RadComecaClick();
    void DBGrid1DblClick();
    void DBGrid1MouseUp();
    void DBGrid1KeyPress();
    void RestaurarPadraoClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TDMPrincipal& m_dm;
    TBuscaCadProd m_busca;
    bool m_bGuardaGrade = true;
    TBuscaCadProd::TFiltro filtro() const;
    void busca(bool bDoEdit);
    void restauraGrade();
    void abreLinhaAtual();
};
