#pragma once
// The paper service invoice (NFS, dot-matrix): the shop's one model (TAB_CAD_MOD_NFS, key 1) and
// its fields (TAB_ITE_MOD_NFS), each at a line, a column (the characters before it on its line)
// and a width, whose value comes from the company, the order, its customer, the order's service
// lines or a value typed before printing ("MANUAL").
//
// A print is lines of at most 80 characters, in normal pitch with bold and condensed off. The
// model line that holds a service field ("SV") is the service block: it always takes exactly
// CM_QTD_LIN_SV printed lines, one per service line of the order and blank below them, so the
// lines after it keep their places on the form; an order with more services than that prints the
// first CM_QTD_LIN_SV and is told. Each print takes the next invoice number (CM_NUM_NF + 1) in a
// committed update of its own, so two stations never print one number; a field filled with
// "NUMERO" prints the number that print took.
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TDMPrincipal;
class TPrintGNRDialog;

class TModeloNFS {
public:
    explicit TModeloNFS(TDMPrincipal& principal);

    static constexpr int kModelo = 1;
    static constexpr int kLarguraLinha = 80;
    static constexpr int kLinhasGuia = 65;

    // The sources: label shown, then the stored CM_TAB_ELA.
    struct TFonte {
        const char* sRotulo;
        const char* sTabela;
    };
    static const QList<TFonte>& Fontes();
    static QString RotuloFonte(const QString& sTabela);
    static QStringList Preenchimentos(); // "MANUAL", "DATA", "NUMERO", "ALIQUOTA ISS", "VALOR ISS"

    struct TCampo {
        int iCod = -1;
        QString sDescricao;
        bool bManual = false;
        QString sTabela;
        QString sCampo;
        int iLinha = 0;
        int iColuna = 0;
        int iMaxCol = 0;
        QString sTipo; // "SV" or "DT"
        QString sUltVal;
        QString sPreenchimento = QStringLiteral("MANUAL");
    };

    struct TModelo {
        QString sNome;
        int iQtdLinSv = 10;
        int iNumNF = 0;
        double dAlqIss = 0;
        int iNumNFLido = -1; // the last number as the editor read it (-1: none read)
    };

    // Model 1, inserted with "MODELO" and 10 service lines when missing (committed).
    void GaranteModelo();
    TModelo LeModelo();
    // The last number is written only when it differs from the one read: the prints other
    // stations made while the editor was open keep their numbers taken.
    void GravaModelo(const TModelo& m);

    QList<TCampo> Campos(bool bSoManuais = false);
    TCampo LeCampo(int iCod);
    // The columns the database lists for a source table, in their order; empty for "MANUAL" or a
    // table that is not a source.
    QStringList ColunasDaTabela(const QString& sTabela);
    // The catalogue's description of a column name (TAB_CMPS_BD, its first row); empty when none.
    QString DescricaoColuna(const QString& sCampo);
    // Why the field cannot be saved ("" when it can): a source that is not one of the five, a
    // database field without a column of its table, a line, column or width out of range.
    QString Recusa(const TCampo& c);
    // The field saved as the editor leaves it (type "SV"/"DT", the manual flag and the catalogue
    // description set from its source), committed; its key. Throws nothing for a refused field:
    // the caller checks Recusa first, and a refused field is not written (returns -1).
    int SalvaCampo(TCampo c);
    // Only the placing columns, edited in place in the model's grid.
    void GravaPosicao(int iCod, int iLinha, int iColuna, int iMaxCol);
    void ExcluiCampo(int iCod);
    void GravaValorManual(int iCod, const QString& sValor);

    // "Atualizar Dados da Impressão": the automatic values of the manual fields, on the date given.
    void AtualizaDados(int iCodOs, const QDate& hoje);

    // The text of one field: the manual value, or its column in the row of its source.
    QString ValorCampo(const QString& sTabela, const QString& sCampo, int iCodOs, int iCodCli, int iCodSos = -1);
    // Appends a field at its column: blanks up to iCol when the line (trailing blanks aside) is
    // shorter, else right after it; the text without accents, trimmed, cut or padded to iTam.
    static void ImprimeDado(QString& sLinha, const QString& sTexto, int iCol, int iTam);

    struct TImpressao {
        QStringList linhas; // each at most 80 characters
        int iNumero = 0;    // the invoice number the print took
        int iServicos = 0;  // service lines of the order
        int iCabem = 0;     // rows of the service block
        bool Cortado() const { return iServicos > iCabem && iCabem > 0; }
    };
    // The lines of the order's invoice with the number given (nothing written).
    TImpressao Monta(int iCodOs, int iCodCli, int iNumero);
    // Takes the next number (committed), builds and sends the invoice to the printer; the printer's
    // failure comes through as TErroImpressora after the number was used.
    TImpressao Imprime(TPrintGNRDialog& imp, int iCodOs, int iCodCli);
    static QStringList LinhasGuia();
    static void ImprimeLinhasGuia(TPrintGNRDialog& imp);
    // The invoice text of an order with more service lines than the model holds.
    static QString AvisoServicosCortados(int iServicos, int iCabem);

private:
    int proximoNumero();
    static void envia(TPrintGNRDialog& imp, const QStringList& linhas);
    struct TColuna {
        QString sNome;
        int iTipo = 0, iEscala = 0, iPrecisao = 0, iSubTipo = 0;
    };
    QList<TColuna> colunas(const QString& sTabela);
    TDMPrincipal& m_p;
    QHash<QString, QList<TColuna>> m_colunas;
};
