#pragma once
// The functions module: never shown, made at start and kept by the main module (FP1). It gives
// the launcher a few lookups and keeps the saved column layouts of the grids (TAB_GRID,
// TAB_COLUNAS_GRID): which columns a grid shows, in which order, with which titles and widths.
#include <QList>
#include <QObject>
#include <QString>

class QAbstractItemModel;
class QTableView;
class TDMPrincipal;

class TFrmFuncoes : public QObject {
    Q_OBJECT
public:
    explicit TFrmFuncoes(TDMPrincipal& principal, QObject* parent = nullptr);

    // Horizontal header data role naming the field a column shows. Without it a QSqlQueryModel
    // column is its query field and any other column its title.
    static constexpr int PapelCampo = Qt::UserRole;

    // False only when the customer's CM_ATI_VO is "False"; a missing customer counts as active.
    bool ClienteAtivo(int iCodCli);
    // The rows of the table whose CM_COD_CLI is the code; -1 when the count fails.
    int Conta(const QString& sTabela, const QString& sCodCli);
    // The NFS-e system of a municipality: "ZV" when the engine serves it (a listed city of the
    // engine, one whose engine settings chose the national standard, or any IBGE municipality
    // outside the list, in the national standard), "NAODISP" for a code that is no municipality,
    // otherwise the row's CM_SIS_TMA.
    QString DevolveSistemaNFSE(const QString& sCodMun);
    // The staff rows (TAB_CAD_FUN) whose kind column (CM_VND_DOR, CM_SV_OS, CM_GER_ENT,
    // CM_VND_BAL) is "S". A name that is not a plain identifier throws TErroBanco.
    int ContaFunTipo(const QString& sCampo);
    // Asked by the finance windows before they post: a cash day never refuses a finance entry.
    bool VerificaCxa(const QString& sData);
    // Whether the IBPT rates are loaded (TAB_NCM_IBPT has rows); when not, the user is told
    // where the instructions to load them again are.
    bool TemIBPT();
    // The notice of the windows that prepare fiscal documents when the certificate cannot be used.
    void DarMsgCertificado();
    // The launcher's rights check: the main module's own.
    bool TemAutorizacao(int iCodTel);
    // Reads the cash-desk settings into the main module. "SEMCAIXA" has no meaning of its own here.
    void VerificaConfigCaixa();

    // Saves the grid's shown columns, in their order, under the window and grid names. Columns no
    // longer shown leave the layout. bAtualiza first drops the saved columns.
    void GuardaPadraoGrid(QTableView* Grid, const QString& sForm, const QString& sGrid, bool bAtualiza = false);
    // Applies a saved layout: the grid shows exactly the saved columns that its data has, in the
    // saved order, with the saved titles and widths. Without a layout the grid is left alone.
    void PadraoGrid(QTableView* Grid, const QString& sForm, const QString& sGrid);
    // Applies only the saved widths.
    void PadraoTamanhoGrid(QTableView* Grid, const QString& sForm, const QString& sGrid);
    // Deletes the saved layout; the grid is not touched, its designed columns return when the
    // window is made again.
    void RestauraPadraoGrid(QTableView* Grid, const QString& sForm, const QString& sGrid);

    static QString CampoDaColuna(const QAbstractItemModel& modelo, int coluna);
    // Widths are kept in characters: the width of "0" in the grid's font per character, plus the
    // cell margin.
    static int LarguraEmCaracteres(const QTableView& grid, int pixels);
    static int LarguraEmPixels(const QTableView& grid, int caracteres);

private:
    struct TColunaSalva {
        int codigo = 0;
        QString campo;
        QString titulo;
        int tamanho = 0;
    };
    int codigoGrid(const QString& sForm, const QString& sGrid);
    QList<TColunaSalva> colunasSalvas(int codGrid);
    void aplicaLarguras(QTableView* Grid, const QList<TColunaSalva>& colunas);

    TDMPrincipal& m_p;
};
