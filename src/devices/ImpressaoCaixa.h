#pragma once
// How every cash document prints (opening, closing, supply, bleed, day summary, debt voucher, TEF
// slip, invoice, invoice items, send to portfolio, purchase voucher, receipt): the choice of this
// PC for the document's name (TDMPrincipal::SelecionaCtrImpCaixa), its option ("NIMP" nothing,
// "PERG" the document's question, "IMP"), its model and its copies. The document gives only its
// content, one routine per kind of output:
//
//   TRotinasRecibo r;
//   r.tinta = [&](int iCopias) { ... the report, at least one copy ... };
//   r.texto = [&](TPrintGNRDialog& imp, int iColunas) { ... lines, blank lines, imp.Guilhotina() ... };
//   r.blocos48 = [&] { return QStringList{...}; }; // Bematech and Daruma text blocks
//   ImpressaoCaixa::Imprime(principal, s("ABERTURA DE CAIXA"), s("Deseja imprimir a ABERTURA DE CAIXA?"), r);
//
// For the roll models the family opens the path, sends Reset and bold off, calls r.texto once per
// copy and closes; one second passes between copies (the window's events go on meanwhile). A printer that cannot be reached is told
// under "ERRO" and the print stops there: the document's own work is already stored and it can
// be printed again.
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TDMPrincipal;
class TPrintGNRDialog;
class TRelatorio;
class TDadosRelatorio;

struct TRotinasRecibo {
    std::function<void(int iCopias)> tinta;                    // report engine; throws TErroImpressora
    std::function<void(TPrintGNRDialog& imp, int iColunas)> texto; // one copy's lines, cut included
    std::function<QStringList()> blocos48;                      // thermal printers, 48 columns
    // Daruma's blocks, for a document whose lines there differ from blocos48 (a line that fills
    // the 48 columns goes without its own line feed, the printer's wrap ends it); unset: blocos48.
    std::function<QStringList()> blocosDaruma;
    // A code the Bematech prints as a barcode after the blocks, in its configuration's symbology
    // and measures (none when unset or empty); a code it cannot print is left out.
    std::function<QString()> barrasBematech;
    // Runs once the option says to print and before any printer is opened, with the model; false
    // prints nothing (a question of the document's own that must come before the printer).
    std::function<bool(const QString& sModelo)> antes;
};

namespace ImpressaoCaixa {
// The columns of a roll model ("BOB56" 32, "BOB75" 40, "BOB80" 48, "BOB89" 60); 0 for others.
int Colunas(const QString& sModelo);
// Prints the document as this PC is set to (bForcaImp: a reprint, as if the option were "IMP").
// True when something was sent to a printer.
bool Imprime(TDMPrincipal& principal, const QString& sDocumento, const QString& sPergunta, const TRotinasRecibo& rotinas,
             bool bForcaImp = false);
// Milliseconds between two copies on a text or thermal printer.
inline int PausaEntreCopias = 1000;

// One copy on a thermal printer ("BEMATECH" with its configuration iCfgExt, or "DARUMA"): the
// driver shows its own failure and answers false, which ends the print. Until a driver is set,
// a document set to those models is told that they cannot print in this version.
using TImpressoraTermica = std::function<bool(TDMPrincipal& principal, const QString& sModelo, int iCfgExt,
                                              const QStringList& blocos)>;
// Also drops the Bematech barcode driver below: a document then reaches only this one.
void DefineTermica(TImpressoraTermica termica);
// The Bematech of a document with a barcode (TRotinasRecibo::barrasBematech).
using TBematechComBarras = std::function<bool(TDMPrincipal& principal, int iCfgExt, const QStringList& blocos,
                                              const QString& sBarras)>;
void DefineBematechComBarras(TBematechComBarras bematech);
// Sets the Bematech and Daruma drivers as the thermal printers (the program's start does).
void LigaTermicas();

// One line on an open roll printer: the text from the first column, then CR LF (an empty text is
// a blank line).
void Linha(TPrintGNRDialog& imp, const QString& sLinha);

// The usual TINTA routine of a document: its report on the default printer with the copies;
// throws TErroImpressora with the report's reason when it cannot print.
void ImprimeRelatorio(TRelatorio& relatorio, int iCopias);

// The company row (every column of TAB_CAD_AUT) that a cash document's report prints; erro says
// why when it cannot be read.
TDadosRelatorio DadosDaEmpresa(TDMPrincipal& principal, QString& erro);
// The report of that layout over the company row; null with erro saying why when the layout or
// the row cannot be read.
std::unique_ptr<TRelatorio> RelatorioDaEmpresa(TDMPrincipal& principal, const QString& sLayout, QString& erro);
// The report in the print preview, set to iCopias copies (at least one), whose print dialog
// prints it on any printer or to a PDF file; throws TErroImpressora
// "Não foi possível imprimir <sDocumento>: " with the reason when there is no report (erro) or
// it cannot be laid out.
void VisualizaRelatorio(std::unique_ptr<TRelatorio> relatorio, const QString& sDocumento, const QString& erro,
                        int iCopias = 1);

// n blank lines on an open roll printer.
void LinhasEmBranco(TPrintGNRDialog& imp, int n);
} // namespace ImpressaoCaixa
