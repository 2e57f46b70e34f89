#pragma once
// The SPED Fiscal book (EFD ICMS/IPI, in the layout of its period) as pure writers: a read snapshot of the
// period (TSnapshotSped, filled by books/ from the database and the stored XML) goes in, the
// file's lines come out. A line is "|" + record + "|" + each field followed by "|"; money, rates
// and bases "#0.00", quantities and unit values with the decimals of their field and no trailing
// zeros ("2,125"), both with the comma; dates DDMMYYYY. No field may carry
// "|", CR or LF: they would cut the record, so Linha drops them from every field.
//
// Amounts, quantities and rates travel as ten-thousandths (the NF-e model's four decimals) in a
// qint64, so sums are exact and each value is rounded once, half away from zero, when written.
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

#include <optional>

namespace Sped {

using TDec4 = qint64; // ten-thousandths

// ---- line form -----------------------------------------------------------------------------
QString Linha(const QString& sRegistro, const QStringList& campos);
QString Valor(TDec4 v);      // "#0.00": 1234,50
// At most iCasas decimals (the field's, "15v5" 5), rounded half away from zero past them, the
// trailing zeros cut: 3, 2,5, 2,125.
QString Quantidade(TDec4 v, int iCasas);
QString Data(const QDate& d); // DDMMYYYY, empty for a null date
// The record code of a line: the text between its first and second "|".
QString RegistroDe(const QString& sLinha);
// Cents to ten-thousandths, for values kept in the database with two decimals.
constexpr TDec4 DeCentavos(qint64 c) { return c * 100; }

// ---- the snapshot -------------------------------------------------------------------------
struct TConfigSped {
    QDate dIni, dFim;
    int iFinalidade = 0;            // 0 "Arquivo original", 1 "Arquivo substituto"
    QString sPerfil = QStringLiteral("C");
    int iApuraIPI = 0;              // 0 monthly, 1 ten-day
    int iMotInventario = 0;         // item index of "Motivo do inventário:"
    bool bHsemMov = false, bHTodosProd = false, bIPIc170 = false;
    bool bValorCusto = true;        // block H values: CM_VAL_CUST, else CM_VAL_CMP
    bool bBloco0 = true, bBlocoC = true, bBlocoD = true, bBlocoE = true, bBlocoG = true, bBlocoH = true,
         bBlocoK = true, bBloco1 = true, bBloco9 = true;
    bool PerfilComItens() const { return sPerfil == QLatin1String("A") || sPerfil == QLatin1String("B"); }
    bool operator==(const TConfigSped&) const = default;
};

struct TEmpresaSped {
    QString sRazao, sCnpj, sUF, sIE, sCodMun, sInsMun, sFantasia, sCep, sEnd, sNum, sCompl, sBairro, sTel, sEmail;
};

struct TContadorSped {
    bool bExiste = false;
    QString sNome, sCpf, sCrc, sCnpj, sCep, sEnd, sNum, sCompl, sBairro, sTel, sFax, sEmail, sCodMun;
};

// A row of TAB_0175 of the participant in the period.
struct TAlteracaoSped {
    int iCodigo = 0; // CM_COD_0175
    QDate dData;
    QString sCampo, sAntes;
};

struct TParticipanteSped {
    QString sTipo2; // "CLI", "FOR", "SEG"
    int iCodigo = 0;
    QString sNome, sCodPais, sCpfCnpj, sIE, sUF, sCodMun, sSuframa, sEnd, sNum, sCompl, sBairro;
    QList<TAlteracaoSped> alteracoes; // in key order
    QString CodPart() const;          // "10_", "20_", "30_" + code
};

struct TUnidadeSped {
    QString sUnid, sDescricao;
};

// A unit the documents give an item in other than its stock unit, and how many stock units one
// of it holds (FAT_CONV, six decimals: millionths).
struct TConversaoSped {
    QString sUnid;
    qint64 iFatorMilionesimos = 1000000;
    bool operator==(const TConversaoSped&) const = default;
};

struct TProdutoSped {
    int iCodEst = 0;
    QString sDescricao, sCodBarra, sUnid, sNcm, sCest;
    // Each unit the period's item records give the product in other than sUnid (0220).
    QList<TConversaoSped> conversoes;
    // The first description history row whose end lies in the period.
    std::optional<QString> sDescrAnterior;
    QDate dAntIni, dAntFim;
    QString sCodAnp;
};

struct TItemSped {
    int nItem = 0;
    QString sCodItem, sDescricao, sUnidTrib, sCfop;
    TDec4 qTrib = 0, vProd = 0, vDesc = 0, vFrete = 0, vSeg = 0, vOutro = 0;
    QString sCstIcms; // origin "0" and the CST, or the CSOSN
    TDec4 pRedBC = 0, vBC = 0, pICMS = 0, vICMS = 0, vBCST = 0, pICMSST = 0, vICMSST = 0;
    QString sCstIpi, sEnqIpi, sClEnqIpi;
    TDec4 vBCIpi = 0, pIPI = 0, vIPI = 0, qUnidIpi = 0, vUnidIpi = 0;
    QString sCstPis;
    TDec4 vBCPis = 0, pPis = 0, qBCPis = 0, vAliqPis = 0, vPis = 0;
    QString sCstCofins;
    TDec4 vBCCofins = 0, pCofins = 0, qBCCofins = 0, vAliqCofins = 0, vCofins = 0;
    TDec4 vBCIss = 0, vAliqIss = 0, vIss = 0;
};

struct TDocumentoSped {
    bool bCompra = false;   // a purchase invoice (TAB_CAD_NF), else an issued document
    QString sStatus;        // issued: the batch status ("AT", "CN", "DN", ...)
    bool bSaida = false;    // tpNF 1
    bool bEmitente = false; // the XML issuer is the company
    QString sCodPart;
    int iModelo = 55, iSerie = 0, iNumero = 0;
    QString sChave;
    QDate dEmi, dSaiEnt;
    QString sIndPag, sIndFrt;
    TDec4 vNF = 0; // the document's total, as it carries it
    TDec4 vNFTot = 0; // its total with the IBS, the CBS and the IS (IBSCBSTot/vNFTot); 0 when it carries none
    TDec4 vDesc = 0, vProd = 0, vFrete = 0, vSeg = 0, vOutro = 0, vBC = 0, vICMS = 0, vBCST = 0, vST = 0,
          vIPI = 0, vPIS = 0, vCOFINS = 0;
    TDec4 vServ = 0, vBCIss = 0, vISS = 0, vBCIRRF = 0, vIRRF = 0, vBCRetPrev = 0, vRetPrev = 0;
    // The interstate share to a final consumer (ICMSTot/vFCPUFDest, vICMSUFDest, vICMSUFRemet) and
    // the state of the consignee, whose apuração takes it.
    TDec4 vFCPUFDest = 0, vICMSUFDest = 0, vICMSUFRemet = 0;
    QString sUFDest;
    QList<TItemSped> itens;
};

struct TInutilizacaoSped {
    QString sModelo;
    int iSerie = 0;
    qint64 iIni = 0, iFim = 0;
};

struct TInventarioSped {
    int iCodEst = 0;
    QString sUnid;
    TDec4 qtd = 0, valor = 0;
    // What an inventory of motives 02 to 05 adds to each line (H020): the item's ICMS situation
    // (origin and CST) and rate.
    QString sCstIcms;
    TDec4 pIcms = 0;
};

struct TSnapshotSped {
    TConfigSped cfg;
    TEmpresaSped empresa;
    TContadorSped contador;
    QList<TParticipanteSped> participantes; // one per kind and code, in kind and code order
    QList<TUnidadeSped> unidades;           // the units used, as found in the register
    QList<TProdutoSped> produtos;           // the products used, in list order
    QList<TDocumentoSped> documentos;       // issued ones first, then purchases
    QList<TInutilizacaoSped> inutilizacoes;
    QList<TInventarioSped> inventario;
};

// ---- the layout of a period ---------------------------------------------------------------
// The published layout version of a period, by the official table of the versions' periods (one
// a year but 2012, whose 005 ended in June) as the calendar holds it (rule sped.efd.leiaute): its code and version, how many indicators its record
// 1010 holds, and whether its record C170 ends with VL_ABAT_NT (from 013, 2019). The writers know
// the records' shapes from 011 (2017) on: an earlier period's layout is known by its code, and
// refused. None for a date before the first version (2009) or past the calendar's last row.
struct TLayoutSped {
    QDate dIni, dFim;
    QString sCodigo, sVersao;
    int iIndicadores1010 = 9;
    bool bAbatimentoC170 = false;
    bool bGera = true; // the program writes this layout's records
};
std::optional<TLayoutSped> LayoutDoPeriodo(const QDate& dIni);
// The refusal of a period whose layout the program does not write; empty when it does.
QString ProblemaLayout(const TConfigSped& c);
// The calendar's rules the book is written by, whose amendments its window tells when it cannot use them.
QStringList RegrasDoCalendario();

// ---- the blocks ----------------------------------------------------------------------------
QStringList Bloco0(const TSnapshotSped& s);

struct TC190 {
    QString sCst, sCfop;
    TDec4 pICMS = 0, vOpr = 0, vBC = 0, vICMS = 0, vBCST = 0, vST = 0, vRedBC = 0, vIPI = 0;
};
// One document's analytical lines: its items grouped by situation, CFOP and rate, in the order
// each group is first met.
QList<TC190> AgrupaC190(const QList<TItemSped>& itens);
// The value left out of an item's base by its reduction, rounded to cents.
TDec4 ReducaoBase(const TItemSped& i);

// One state's share of the interstate sales to final consumers (C101), as its apuração (E310) sums
// it: the exits' values are debits, the entries' (a consumer's return the shop issued) credits.
struct TDifalUF {
    TDec4 vDebDifal = 0, vCredDifal = 0, vDebFcp = 0, vCredFcp = 0;
};

struct TBlocoC {
    QStringList linhas;
    TDec4 vDebitos = 0;  // ICMS of the C190 lines of CFOP 5xxx, 6xxx, 7xxx but 5605, and of 1605
    TDec4 vCreditos = 0; // ICMS of the C190 lines of the entries (CFOP 1xxx, 2xxx, 3xxx but 1605), and of 5605
    // By state (in its code's order): the destination's DIFAL and FCP, and the shop's own state's
    // share (VL_ICMS_UF_REM) of the years the share was split.
    QMap<QString, TDifalUF> difal;
};
TBlocoC BlocoC(const TSnapshotSped& s);
QStringList BlocoSemDados(const QString& sBloco); // B, D, G, K
// Whether the period's layout has block B (ISS, from 013 of 2019 on). Only a taxpayer of the
// Distrito Federal fills it; everyone else opens and closes it without data.
bool TemBlocoB(const TConfigSped& c);
// Whether the inventory's motive (iMotInventario + 1) is 02 to 05, which give each H010 its H020.
bool InventarioComH020(const TConfigSped& c);
// An inventory line's value (VL_ITEM), to cents: quantity × unit value, rounded once.
TDec4 ValorItemInventario(const TInventarioSped& i);
// FAT_CONV: millionths with up to six decimals, the trailing zeros cut.
QString Fator(qint64 iMilionesimos);
// E300/E310 follow E110 for each state of difal (block C's), with the period's dates.
QStringList BlocoE(const TSnapshotSped& s, TDec4 vDebitos, TDec4 vCreditos = 0, const QMap<QString, TDifalUF>& difal = {});
QStringList BlocoH(const TSnapshotSped& s);
QStringList Bloco1(const TConfigSped& c);
// Block 9 over the lines written before it; iLinhasAntes is their number.
QStringList Bloco9(const QStringList& linhasAntes);

// The whole file of the blocks the settings tick, in the layout's order (empty for a period
// whose layout is unknown: see ProblemaLayout); progresso, when given,
// hears "Gerando BLOCO x - Registro ..." as each block starts and ends.
QStringList Arquivo(const TSnapshotSped& s, const std::function<void(const QString&)>& progresso = {});

} // namespace Sped
