#pragma once
// The order's text prints and its pick-up declaration.
//
// Text layouts for a raw printer path (TPrintGNRDialog): the dot-matrix Matricial, Matricial 2
// and Reduzida, and the roll receipts Bobina and Bobina 2 at 89 mm (58 columns) and 80 mm (48).
// A money value never loses digits to its column: when longer than the column it keeps its right
// edge and runs into the blank before it.
//
// The declaration: one text per document kind ("OS", "OC") in TAB_CAD_DECLARACAO, placeholders
// in upper case, filled in with the document's declarant, number and the server's date.
#include "core/Dinheiro.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

class TDMPrincipal;
class TPrintGNRDialog;

namespace ImpOs {

// ---- declaration ---------------------------------------------------------------------------
// Every placeholder typed in any mixture of cases brought to its upper-case form.
QString NormalizaDeclaracao(const QString& sTexto);
// The placeholder inserted at the caret position (0 .. size), the rest unchanged.
QString InsereVariavel(const QString& sTexto, int iPosicao, const QString& sVariavel);
// The placeholders (upper case only) replaced by their values; other forms stay as they are.
QString PreencheDeclaracao(const QString& sTexto, const QString& sNome, const QString& sCpf, const QString& sNumero,
                           const QDateTime& agora);
// The kind's text filled in for that document (declarant and number of TAB_CAD_OS, server date).
QString DeclaracaoDoDocumento(TDMPrincipal& principal, int iCodOs, const QString& sTipo);

// ---- text layouts --------------------------------------------------------------------------
enum class TLayoutTexto { Matricial, Matricial2, Reduzida, Bobina89, Bobina80, Bobina2_89, Bobina2_80 };

// What the text layouts read, once per print.
struct TDadosTexto {
    QVariantMap aut, os, cli;
    QList<QVariantMap> produtos;
    QList<QVariantMap> servicos;      // in entry order
    QList<QVariantMap> servicosLista; // as the order window lists them: own services, then outsourced
    QStringList defeitos;
    QString sMensagem;     // the order's standard message, empty when none
    bool bTemMensagem = false;
    QString sFrota;        // the vehicle's fleet number; eight blanks when the vehicle is missing
    bool bNaoFiscal = true; // print "NAO E CUPOM FISCAL"
    QDateTime emissao;     // the server's date and time
};
TDadosTexto Carrega(TDMPrincipal& principal, int iCodOs);

// The layout written on an open-able printer (PortaPar set by the caller). dDiaria is the daily
// storage rate (Matricial), iPulaLinhas the lines fed before the cut (rolls). Throws
// TErroImpressora when the printer cannot be written.
void Imprime(TPrintGNRDialog& imp, TLayoutTexto layout, const TDadosTexto& d, TCentavos dDiaria = {}, int iPulaLinhas = 3);
// The same on that printer path, a failure told; true when printed.
bool ImprimeNaPorta(TDMPrincipal& principal, int iCodOs, TLayoutTexto layout, const QString& sPorta, TCentavos dDiaria = {},
                    int iPulaLinhas = 3);

// ---- pieces the budget's text layouts share (same bytes as the order's) ----
// The Matricial form (76 columns): the company head down to its first rule; the column heads,
// item lines and reported defects; a totals line (left text, middle text, label, money kept
// whole); the signature lines under the totals (with a left text on the first); a boxed text.
void MatricialCabecalho(TPrintGNRDialog& imp, const QVariantMap& aut);
void MatricialItens(TPrintGNRDialog& imp, const TDadosTexto& d);
QString MatricialTotal(const QString& sEsquerda, const QString& sMeio, const QString& sRotulo, const QString& sValor);
void MatricialAssinatura(TPrintGNRDialog& imp, const QVariantMap& aut, const QString& sEsquerda);
QString MatricialMensagem(const QString& sTexto);
// The roll receipts' item lines and totals (58 columns from column 2, or 48 from column 1 at 80
// mm). The services: by key or as listed, the column of their code, "R$" after their value.
struct TServicosRolo {
    bool bPorChave = false;
    const char* sColCodigo = "CM_COD_SVS";
    bool bRs = true;
};
void ItensRolo(TPrintGNRDialog& imp, bool b80, const TDadosTexto& d, const TServicosRolo& sv);

// Routines of the layouts.
int Centraliza(const QString& sTexto, int iLargura, int iInicio);
int QtdaLinhas(int n); // Reduzida pages for n lines
// A money value right-aligned in iLargura columns; a longer one is kept whole.
QString DinheiroColuna(const QString& sValor, int iLargura);

} // namespace ImpOs
