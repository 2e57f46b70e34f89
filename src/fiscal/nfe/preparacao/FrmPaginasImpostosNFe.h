#pragma once
// The other tax pages of a line of the NF-e being prepared: "PIS" and "COFINS" (each with its ST
// group), "IPI", and on a service line "ISSQN". Each PIS, COFINS and IPI group has the choice
// "Percentual" (1) / "Valor" (2) of its calculation kind (CM_TIP_CALC_*) and three panels: the
// rate and base of a percentage, the value per unit and quantity of a per-unit tax, and the
// amount; the amount always shows, and of the other two the one of the line's kind (CarregaPIS,
// CarregaCOFINS, CarregaIPI). The panels carry the names of the window's (service pages with
// their "SV"/"Sv" suffixes), the kind choices those of its option groups (wwRadioGroup2 ... 11).
// The values are filled by the rule classes of TPrepNFe; the page only shows and takes them, as
// TCamposLinhaNFe says, and ends each change in LinhaAlterada, on which the window recomputes
// and saves the line (its before-post) and refreshes its grid.
//
// The ISSQN tab of a service line has the municipality pickers and shortcuts, and the IPI tab
// "Remover dados do IPI": the buttons are the window's commands, which it wires.
#include "fiscal/nfe/preparacao/FrmPaginaLinhaNFe.h"

#include <QString>
#include <QWidget>

class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class TPrepNFe;
class TRegistroNFe;

class TPaginasImpostosNFe : public QWidget {
    Q_OBJECT
public:
    // bServico: the pages of a service line (the "SV" panels and the "ISSQN" tab).
    TPaginasImpostosNFe(TPrepNFe& prep, bool bServico, QWidget* parent = nullptr);

    // The line whose taxes the pages show (nullptr: nothing shown, disabled).
    void MostraLinha(TRegistroNFe* linha);
    TRegistroNFe* Linha() const { return m_campos.Linha(); }
    bool Servico() const { return m_bServico; }

    // The panels of the line's calculation kinds (PIS and PIS ST, COFINS and COFINS ST, IPI).
    void CarregaPIS();
    void CarregaCOFINS();
    void CarregaIPI();
    QTabWidget* PgImpostos;
    QWidget* TabPIS;
    QWidget* TabCOFINS;
    QWidget* TabIPI;
    QWidget* TabISSQN = nullptr; // service lines only
    QPushButton* BtnRemoverIPI = nullptr; // "Remover dados do IPI" (services: BtnRemoverIPISv)

    // service lines only: beside "Município de ocorrência:" (CM_COD_MUN_IBGE) and "Município de
    // incidência:" (CM_COD_MUN_SV), the picker and the "Destinatário" / "Emitente" shortcuts
    QPushButton *BtnMunOcorrencia = nullptr, *BtnOcorrenciaDestinatario = nullptr, *BtnOcorrenciaEmitente = nullptr;
    QPushButton *BtnMunIncidencia = nullptr, *BtnIncidenciaDestinatario = nullptr, *BtnIncidenciaEmitente = nullptr;

signals:
    // A value of the line changed (written to the row, not saved).
    void LinhaAlterada();
    // The ISSQN base or rate changed (written to the row): the window works out the amount and
    // then takes the line as after LinhaAlterada.
    void BaseAliquotaISSQNAlterada();
    // The pages show another line (or none): the pages that follow the same line show it too.
    void LinhaMostrada(TRegistroNFe* linha);

private:
    // One tax group: its kind column, its choice and its three panels.
    struct TGrupo {
        QString sColunaTipo;
        QRadioButton* percentual = nullptr;
        QRadioButton* valor = nullptr;
        QWidget* pnlPercentual = nullptr;
        QWidget* pnlReais = nullptr;
        QWidget* pnlTotal = nullptr;
    };
    enum TIndiceGrupo { GrpPis, GrpPisSt, GrpCofins, GrpCofinsSt, GrpIpi, GrpQuantos };
    void Carrega(const TGrupo& g);
    void MostraTipo(const TGrupo& g);
    void TipoEscolhido(TGrupo& g, int iTipo);

    TPrepNFe& m_prep;
    bool m_bServico;
    TCamposLinhaNFe m_campos;
    TGrupo m_grupos[GrpQuantos];
};

// The other pages of a product line of the NF-e being prepared: "PRODUTO" (NCM, CEST, origin and
// the approximate tax burden, each load with its "Carregar") and "IMPORTAÇÃO" (the import
// declaration, the import tax and the line's additions of TAB_ADICOES_II, with the commands on
// them). Its fields behave as those of the tax pages (TCamposLinhaNFe) and end each change in
// LinhaAlterada; its buttons are the window's commands, which it wires.
class TPaginasProdutoNFe : public QObject {
    Q_OBJECT
public:
    // The two pages are made under pai (the window adds them to the line's tabs).
    TPaginasProdutoNFe(TPrepNFe& prep, QWidget* pai);

    void MostraLinha(TRegistroNFe* linha);
    TRegistroNFe* Linha() const { return m_campos.Linha(); }
    // The additions of the line shown, into GridAdicoes (each row's CM_COD_ADI in its first
    // cell's data); the selected addition's key, 0 when none.
    void CarregaAdicoes();
    int AdicaoSelecionada() const;

    QWidget* TabProduto = nullptr;
    QWidget* TabImportacao = nullptr;
    QPushButton* BtnCarregarTribAprox = nullptr;
    QPushButton* BtnCarregarCest = nullptr;
    QTableWidget* GridAdicoes = nullptr;
    QPushButton *BtnNovaAdicao = nullptr, *BtnAlterarAdicao = nullptr, *BtnRemoverAdicao = nullptr, *BtnRemoverDI = nullptr,
                *BtnRemoverII = nullptr;

signals:
    void LinhaAlterada();

private:
    TPrepNFe& m_prep;
    TCamposLinhaNFe m_campos;
};
