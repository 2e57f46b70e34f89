#pragma once
// The bills to pay of one purchase entry in the older accounts table TAB_CAD_CTA: the entry's
// total split into instalments, each row's checks and derived status, interest and discount,
// and the stamp of the entry's supplier and number on its rows when the window closes.
// Money is TCentavos; the series of instalments is one transaction, each row save or delete
// another.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

class TCadastro;
class TDMPrincipal;
struct TDefCadastro;

// One bill as the checks see it.
struct TContaEntrada {
    QDate dVencimento;                 // CM_DAT_VEN
    TCentavos iValor;                  // CM_VAL_REAL
    QDate dPagoEm;                     // CM_DAT_LAN
    std::optional<TCentavos> iValorPago; // CM_VAL_LAN; empty when none was typed
    int iCodBco = 0;                   // CM_COD_BCO, 0 when none was chosen
    QString sStatus;                   // CM_STA_TUS: "ABERTO", "VENCIDO" or "QUITADO"
    TCentavos iJuros;                  // CM_JUR_OS
    TCentavos iDesconto;               // CM_DES_CNT
};

namespace LancCtasFornec {

struct TParcela {
    QDate dVencimento;
    TCentavos iValor;
    QString sParcela;  // "2/3"
};

// The split of iTotal in n instalments: each cut to the cent, the rest on the last; the
// due dates a calendar month apart from the first, a day the month lacks becoming its last and
// carried on (31/01, 28/02, 28/03). n below 2 is one instalment "1/1" of the whole total.
QList<TParcela> MontaParcelas(TCentavos iTotal, int n, const QDate& primeira);

// The number of instalments typed in the payment dialog: a whole number above 0; zero or less
// is told ("O numero de parcelas deve ser maior do que zero") and, like a text that is no
// number, becomes 1.
int LeNumeroParcelas(TDMPrincipal& principal, const QString& sTexto);

// The checks before a row is saved, in their order, with their notices (caption "Aviso"), and
// the derived status, paid date, interest and discount. A paid amount on a row not paid asks
// whether today is the paid date. False when refused.
bool Confere(TDMPrincipal& principal, TContaEntrada& conta, const QDate& hoje = QDate::currentDate());

} // namespace LancCtasFornec

class TLancCtasFornec {
public:
    // `contas` is a register over Definicao() that a window owns; null makes one of its own.
    TLancCtasFornec(TDMPrincipal& principal, int iCodNF, TCadastro* contas = nullptr);
    ~TLancCtasFornec();
    static TDefCadastro Definicao(int iCodNF);
    // Another entry, read at the next Abre.
    void DefineEntrada(int iCodNFEntrada);

    // The entry read and its bills opened; false when there is no such entry.
    bool Abre();

    // The entry.
    int iCodNF = -1;
    QString sNrNf;
    QDate dDatNf;
    QString sForNec;
    int iCodFor = 0;
    TCentavos iValNf; // "Total da Entrada"

    // The entry's bills, edited one row at a time: each save runs the checks and commits.
    TCadastro& Contas() { return *m_contas; }
    TCentavos TotalLancado() const;       // sum of CM_VAL_REAL of the stored rows
    TCentavos DividaRestante() const { return iValNf - TotalLancado(); }
    // "Pagamento da NF:" + number + " De:" + date, the observation of every bill.
    QString Observacao() const;

    // Writes the instalments of what is still owed of the entry (its total less the bills
    // already written) as one transaction: nothing owed is told, a refused row (its notice told)
    // or an engine error writes none. False then.
    bool LancaParcelas(int n, const QDate& primeira, int iBco);
    // "Excluir pagamento" on the current row: told when there is none, asked, deleted and
    // committed.
    bool ExcluiPagamento();
    // What closing does: a pending row saved (false, the window stays, when refused), then the
    // entry's supplier and number stamped on all its bills.
    bool Fecha();

    // Accounts of "Banco/Conta": code, CM_NOME_CTA and CM_DES_BCO, in code order.
    struct TConta {
        int iCodBco = 0;
        QString sNome;
        QString sDescricao;
    };
    QList<TConta> Bancos() const;

private:
    bool leEntrada();
    QString antesDeSalvar();
    void defaultsNovaLinha();

    TDMPrincipal& m_p;
    std::unique_ptr<TCadastro> m_proprio;
    TCadastro* m_contas = nullptr;
};
