#pragma once
// Paying one professional for one reference month, without its window: a payment of one of four
// kinds is opened for the month, the entry types flagged for the kind are loaded with their
// values (salary, advances, commissions, time bank, absences, loan instalments, benefits, the
// transport-voucher discount last), entries are added by payslip code or picked, values
// corrected; then it is posted (the payment row, its finance entry and the loan instalments its
// loan entry covered, in one unit of work), cancelled, or, once posted, deleted from the history,
// which reopens exactly the instalments it took.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>

class TDMPrincipal;

enum class TTipoPagto { Adiantamento, Salario, Ferias, Decimo };

class TPagtoProf {
public:
    explicit TPagtoProf(TDMPrincipal& principal);

    // "ADIANTAMENTO DE SALARIO" ... and the kind flag of TAB_LAN_PGT_FUN it loads.
    static QString Descricao(TTipoPagto tipo);
    static QString ColunaTipo(TTipoPagto tipo);
    // "Janeiro" .. "Dezembro"; empty for any other number.
    static QString RetornaMes(int iMes);

    // Removes the payments being built by stations no longer connected (a program killed with
    // a payment open); the window does it when it opens.
    static int LimpaAbandonados(TDMPrincipal& principal);

    // The professional loaded; refused (false) while a payment is open.
    bool DefineProfissional(int iCodFun);
    int Profissional() const { return m_iCodFun; }
    // The reference month and year; locked (false) while a payment is open.
    bool DefineReferencia(int iMes, int iAno);
    int Mes() const { return m_iMes; }
    int Ano() const { return m_iAno; }

    bool Aberto() const { return m_iCodPgt > 0; }
    int Pagamento() const { return m_iCodPgt; }

    // "Novo": the payment row and the entries of the kind, in one unit of work. A posted payment
    // of the same professional, kind and month is told first and the user may stop.
    bool Novo(TTipoPagto tipo);

    struct TLancamento {
        int iCodCtr = -1;
        int iCodLan = -1;
        QString sDescricao;
        bool bCredito = false;
        bool bEmprestimo = false;
        TCentavos valor;
    };
    // The entries of the open payment (or of a posted one), in the order they were written.
    QList<TLancamento> Lancamentos(int iCodPgt = -1) const;

    // Credits, debits and net of the open payment (or of a posted one), from one reading.
    struct TTotais {
        TCentavos proventos, descontos;
        TCentavos Liquido() const { return proventos - descontos; }
    };
    TTotais Totais(int iCodPgt = -1) const;

    // Enter in "Código holerite:": the type of that payslip code with the value asked.
    bool AdicionaHolerite(const QString& sCodigo);
    // The entry picker: the types the open payment does not hold yet, in description order.
    struct TTipoLanc {
        int iCodLan = -1;
        QString sDescricao;
        bool bCredito = false;
    };
    QList<TTipoLanc> TiposDisponiveis() const;
    // "Selecionar": the loan type takes the month's open instalments, any other the value asked.
    bool AdicionaTipo(int iCodLan);
    // A value corrected in the grid; the loan entry is refused.
    bool AlteraValor(int iCodCtr, double dValor);

    // "Lançar pagamento".
    struct TLancar {
        int iCodBco = -1;
        QString sMeio;
        QDate data;
        QString sObs;
    };
    bool Lanca(const TLancar& l);
    // "Cancelar" (and closing the window): the open payment and its entries deleted.
    bool Cancela(bool bPergunta = true);

    // "HISTÓRICO": the professional's posted payments, newest first.
    struct THistorico {
        int iCodPgt = -1;
        QDate data;
        QString sDescricao;
        TCentavos total;
        QString sObs;
        int iMes = 0, iAno = 0;
    };
    QList<THistorico> Historico() const;
    // "Apagar Selecionado": the payment, its entries and finance entry go, its instalments reopen.
    bool ApagaPagamento(int iCodPgt);

    // The month's values the entries load (the professional's, for the reference month).
    TCentavos DevolveSalario() const;
    TCentavos DevolveAdiantamento() const;
    TCentavos DevolveDescVT() const;
    TCentavos DevolveVales() const;
    TCentavos DevolveBcoHoras() const;
    TCentavos DevolveFaltas() const;
    TCentavos DevolveComissao() const;

private:
    struct TTipoRow;
    TCentavos percentualCargo(const char* sColuna) const;
    TCentavos ultimoValor(int iCodLan) const;
    // An instalment as the loan entry discounted it.
    struct TParcelaDescontada {
        int iCodParcela;
        TCentavos valor;
    };
    QList<TParcelaDescontada> parcelasAbertas() const;
    static TCentavos somaParcelas(const QList<TParcelaDescontada>& parcelas);
    bool insere(int iCodLan, const QString& sDes, const QString& sTipo, TCentavos valor);
    bool temEmprestimo(int iCodPgt) const;

    TDMPrincipal& m_p;
    int m_iCodFun = -1;
    int m_iCodPgt = -1;
    int m_iMes = 1, m_iAno = 2000;
    bool m_bProfAberto = false;
    // The instalments the loan entry of the open payment was valued from: posting takes these.
    QList<TParcelaDescontada> m_parcelas;
    // The posted payments of the same kind and month the user was told of at "Novo": posting
    // refuses when another station posted one meanwhile.
    int m_iJaLancados = 0;
};
