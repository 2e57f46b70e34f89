#pragma once
// "RELATÓRIO DE ENTRADAS & SAÍDAS" without its widgets: the finance entries (TAB_CONTAS) that have
// their kind, description, category and account, under the window's filters, in the order of a
// clicked title, with the total of the listed values in cents; the kinds, categories, descriptions,
// payment means and accounts its boxes offer; what opening a listed entry leads to; and the print
// and PDF of the list (report "RelatContas") with a header that repeats the filters.
#include "context/Janelas.h"
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class TDMPrincipal;

class TRelatContas {
public:
    explicit TRelatContas(TDMPrincipal& principal) : m_p(principal) {}

    // ---- the filters ----
    QDate dataIni, dataFim;
    bool bSemPeriodo = false;
    int iPosTipo = 0;                                      // kind list position (0 "TODOS" ... 9 "TODAS SAIDAS")
    QString sCategoria = QStringLiteral("TODAS"), sDescricao = QStringLiteral("TODAS");
    QString sMeioPgt = QStringLiteral("TODOS");
    QString sTipoOrigDest = QStringLiteral("TODOS");        // counterpart kind
    int iCodOrigDest = -1;                                 // the counterpart picked (above 0), of that kind
    int iCodBco = -1;                                      // one account (above 0), else all
    QString sSituacao = QStringLiteral("TODAS");           // "TODAS", "PAGO", "EM ABERTO"
    QString sValorDe = QStringLiteral("0,00"), sValorAte = QStringLiteral("0,00");
    QString sDocumento;
    QString sOrdena = QStringLiteral("VENCIMENTO");

    // The month of the server's date.
    void Abre();
    // The kind codes of a list position; empty for "TODOS" and unknown positions.
    static QList<int> CodigosTipo(int iPos);
    // The kind list's texts by position.
    QStringList Tipos();
    // "TODAS" and the categories of the position's one kind; "TODAS" and the descriptions of that
    // category and kind; "TODOS" and the payment means; the accounts (code, name).
    QStringList Categorias();
    QStringList Descricoes();
    QStringList MeiosPgt();
    QList<QPair<int, QString>> Contas();
    // The counterpart kinds of the box.
    static const QStringList& TiposOrigDest();
    // The name of the picked counterpart; empty for none.
    QString NomeOrigDest();

    // The value boxes read (their notices; an unreadable one and an upper bound below the lower
    // become "0,00"), then the list.
    void Filtra();
    void Filtra2();
    // A title clicked: the order changes to a sortable column; false otherwise.
    bool OrdenaPor(const QString& sCampo);

    struct TLinha {
        int iCodTipo = 0, iCodCta = 0;
        QDate vencimento, cadastro;
        TCentavos valor;
        QString sTipoCta, sCategoria, sDescricao, sBanco, sTipoOrigDest, sOrigDest, sStatus, sPagamento, sNumDoc, sHistorico;
        int iCodPgt = -1, iCodPgtFun = -1, iCodVale = -1, iCodPgtFor = -1, iCodNF = -1, iCodChq = -1, iCodSaldo = -1, iCodTroco = -1,
            iCodTrocoFatura = -1;
    };
    QList<TLinha> Linhas;
    TCentavos total;
    // The listed incomes (kinds 1 and 9), expenses (2 to 5 and 10) and what is left of the one
    // after the other; a transfer between the shop's own accounts (6 to 8) is neither.
    TCentavos entradas, saidas;
    TCentavos Saldo() const { return entradas - saidas; }

    struct TAbertura {
        QString sAviso, sClasse, sTitulo;
        Janelas::Propriedades props;
        bool bSemLancarNovo = false;
    };
    TAbertura AbreLinha(int iLinha) const;

    // ---- the print ----
    // The header texts as the window's boxes show them.
    QString sTextoTipo, sTextoBanco;
    bool bIncDetalhes = false;
    QString Periodo() const;
    QString Valores() const;
    QString OrigDest();
    bool Imprimir(QString& erro);
    bool GerarPDF(const QString& sCaminho, QString& erro);

private:
    bool relatorio(const QString& sCaminho, bool bPdf, QString& erro);
    TDMPrincipal& m_p;
};
