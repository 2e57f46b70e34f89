#pragma once
// The settlement of slip receivables from a bank's return file ("Ler arq. *.RET" of the slip
// control), a job that asks nothing and opens no window:
//   - the layout (CNAB 400 or 240) and the bank come from the first line, the bank's fields from
//     its reading tables (layouts/cnab/Liquidacao.h);
//   - the header's agency, account, beneficiary code and CNPJ must be those of a settings row
//     (TAB_CFG_BLT) of that bank, and only the receivables credited to that row's account are
//     matched; a file of another beneficiary is refused;
//   - a file cut (inside a record, or at a record's end without its trailers) or whose trailers
//     do not count its records is refused whole, with the reason;
//   - a file read before (the same bytes) is refused before anything is read, and two stations
//     reading one file at once settle it once; another file of the same header (the bank's full
//     file after a cut copy) settles the titles not settled yet;
//   - a title is a payment only with one of the bank's liquidation occurrences, a credit date
//     and a paid value above 0 (CNAB 240: segment U's, its segment T needing the U right after
//     it; CNAB 400: the value paid where the bank's detail gives it, Bradesco's and SIGCB's, else
//     the credited value plus the fee, the credit above 0); the others are listed
//     with the bank's text;
//   - each payment settles its receivable once (a conditional update: one settled already is
//     counted apart and left alone); a payment the file lists twice is settled by its first line
//     and its repeat listed apart; a part paid that the bank's same file (its header's number and
//     date, or date alone where it has no number) already settled, read again in other bytes, is not paid again, while another file
//     paying an equal part on the same day is another payment at the value paid, against the receivable's own value (a
//     title value of the file that differs is told, never stored); it posts the fee (none of 0),
//     the interest (what the bank reports as such, and whatever was paid over the value, the
//     interest and the discount) and the discount the bank reports, through TEncargosBoleto as
//     the manual settlement does, so the entries add up to what the bank credited; then it
//     brings its finance entry and its invoice's paid state in line;
//   - a payment under the value less the discount the bank reports (a partial liquidation, or a
//     title paid short) settles the part paid and leaves the rest open as a new receivable of
//     the same slip, which the bank's later payment settles; a portfolio row paid in part is
//     left untouched and listed;
//   - a CNAB 400 slip that no receivable carries is looked up among the customers' portfolio
//     rows (TAB_PGT_DPL) and settled there the same way, its finance rows standing alone, and
//     the customer's portfolio is worked out again;
//   - the our-number is read where the bank's layout places it (the component's fields of it),
//     and where the layout carries its check digit the slip is found with it or without it; a
//     line whose two readings find two slips takes the one of the title's value, and settles
//     neither when that does not tell them apart (listed with both);
//   - a file whose trailers' title counts or sums disagree with its titles is refused whole;
//   - a fee the bank debits on a line of no payment ("28", Bradesco's "02" entries) is booked once
//     to the agreement's account as a payment's fee is, so the account's balance is the bank's
//     credits less its fees;
//   - the whole file is one unit of work: any failure rolls it back and names the line.
#include "core/Dinheiro.h"

#include <QString>
#include <QStringList>

#include <functional>

class TDMPrincipal;

class TRetornoBoletos {
public:
    explicit TRetornoBoletos(TDMPrincipal& principal) : m_p(principal) {}

    // The line reached and the file's lines, as the wait window shows them.
    using Progresso = std::function<void(int iLinha, int iTotal)>;
    // Reads and settles the file; false after a refusal (sErro: the message to show), with
    // nothing written.
    bool Executa(const QString& sCaminho, const Progresso& progresso = {});

    QString sErro;
    int iNormais = 0, iJuros = 0, iDesconto = 0, iNaoEncontrados = 0, iJaBaixados = 0, iParciais = 0, iValorDiferente = 0, iRepetidos = 0;
    QStringList naoEncontrados; // "01 -   15/06/2024      00012345      100,00"
    QStringList jaBaixados;     // our-numbers settled before this reading
    QStringList repetidos;      // payments this file lists twice, settled by their first line only
    int iTarifas = 0;           // fees of lines of no payment booked ("28", Bradesco's "02")
    TCentavos vTarifas;
    QStringList naoPagamentos;  // lines that are no payment, with the bank's text
    QStringList recusados;      // payments whose our-number serves two slips, settled by neither
    QStringList parciais;       // paid in part: what was paid, of what, what stays open
    QStringList valorDiferente; // the file's title value against the receivable's
    QStringList naoBaixados;    // payments left for the user (a portfolio row paid in part)

    // The summary shown at the end, CR-separated.
    QString Resumo() const;

    // The line of a title not found: the count, the credit date, the our-number, the value.
    static QString LinhaNaoEncontrado(int iContador, const QString& sData, const QString& sNossoNumero, TCentavos valor);

private:
    struct TArquivo;   // the file read and checked, with the agreement it belongs to
    struct TPagamento; // a record that is a payment, its amounts in cents
    struct TRecebivel; // the title a payment matched
    struct TBaixas;    // what the settlement of one file holds: its lookups and what it touched

    void limpa();
    // Read and check the file: its lines, layout and bank, complete with its trailers; then the
    // settings row of the beneficiary its header names. False with sErro.
    bool leArquivo(const QString& sCaminho, TArquivo& arq);
    bool achaCedente(TArquivo& arq);
    // Whether these bytes were read before (sErro then says when and where).
    bool jaLido(const TArquivo& arq);
    // The file's bank, agreement, number and date as its row keeps them (CM_CHV_ARQ); empty for a
    // header without a number.
    static QString chaveDoArquivo(const TArquivo& arq);
    // The file recorded as read (its row in TAB_RET_LIDO, in the file's unit of work); 0 when
    // another station recorded it first (sErro set).
    int registraLeitura(const TArquivo& arq, const QString& sCaminho);
    // The record at line i as a payment (CNAB 240: i moves onto its segment U); false when it is
    // none, listed with the bank's text when it is a title's.
    bool lePagamento(const TArquivo& arq, int& i, int iLinha, const Progresso& progresso, TPagamento& pg);
    // The receivable (or portfolio row) of the payment's our-number; iCod < 1 when none.
    TRecebivel casaTitulo(TBaixas& baixas, const TArquivo& arq, const TPagamento& pg);
    // The payment settles its title once, with the fee and the interest posted.
    void baixaTitulo(TBaixas& baixas, const TRecebivel& rec, const TPagamento& pg);
    // The fee of a line of no payment, booked to the agreement's account as a payment's fee is
    // (none when the bank's same file was read before in other bytes).
    void lancaTarifa(TBaixas& baixas, const TArquivo& arq, const TPagamento& pg);
    // Each invoice's and portfolio's state once the file's payments are in, and the count of the
    // file's row.
    void concluiLeitura(TBaixas& baixas, int iCodRet);

    TDMPrincipal& m_p;
};
