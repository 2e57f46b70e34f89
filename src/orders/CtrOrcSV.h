#pragma once
// The rules of the service budget control list ("CONTROLE DE ORÇAMENTOS DE SERVIÇO", window
// TFrmCtrOrcSV): the budgets (TAB_CAD_OS of kind "OC") of registered customers ("CLI") or of
// walk-in customers ("AVU"), filtered by customer, vehicle or plate, status, situation and entry
// date, sorted by one column, their totals in cents, the product and service lines of one budget,
// and cancelling and reopening a budget from the list.
//
// The statements are made of fixed pieces; every value the user chose or typed is bound.
// Cancelling and reopening ask the same rights as the budget windows (159, 160), move only a
// budget still in the status the list showed (a conditional update in one unit of work, checked
// by its row count) and are logged as the budget windows log them.
#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include "core/Dinheiro.h"

class TDMPrincipal;

class TCtrOrcSV {
public:
    explicit TCtrOrcSV(TDMPrincipal& principal);

    static constexpr int kTelaCancelar = 159;
    static constexpr int kTelaReabrir = 160;
    static const QString kEmAberto;  // "EM ABERTO"
    static const QString kCancelada; // "CANCELADA"

    enum class TOrigem { Cadastrados, NaoCadastrados };   // "CLI" / "AVU"
    enum class TStatus { Todos, EmAberto, Cancelados };
    enum class TBuscaVec { Veiculo, Placa };
    enum class TOrdem { Entrada, Cliente, Numero, Veiculo };

    struct TFiltro {
        TOrigem origem = TOrigem::Cadastrados;
        int iCodCliSel = 1; // 1: every customer ("TODOS"); ignored for walk-in budgets
        TStatus status = TStatus::Todos;
        int iCodSituacao = 0; // 0: "TODAS"
        TBuscaVec buscaVec = TBuscaVec::Veiculo;
        QString sVec; // contained in the vehicle or the plate; trimmed, empty for none
        bool bSemFiltro = false; // any entry date
        QDate dIni, dFim;
        TOrdem ordem = TOrdem::Entrada;
    };
    struct TConsulta {
        QString sSql;
        QVariantList valores;
    };

    // The list: the grid's columns first, in the grid's order (CM_NOM_CLI, CM_NUM_OS, CM_VEC,
    // CM_PLC_VEC, CM_DAT_ENT, CM_VAL_PCS, CM_VAL_SVS, DESCONTOS, CM_VAL_TOT, CM_OBS_IMP, SITUACAO),
    // then every column of the budget row.
    static constexpr int kColunasGrade = 11;
    static TConsulta Lista(const TFiltro& f);
    QSqlQuery AbreLista(const TFiltro& f);

    // Over the filtered budgets.
    struct TTotais {
        qint64 iQtd = 0;
        TCentavos iPecas, iServicos;        // VALPC, VALSV
        TCentavos iPecasDes, iServicosDes;  // VALPCDES, VALSVDES: the line discounts
        TCentavos iDesconto;                // DESCONTO: the general discount
        TCentavos iSubTotal, iTotal;        // SUBTOT, TOTOS
        // As the window's boxes show them.
        TCentavos PecasComDesconto() const { return iPecas - iPecasDes; }
        TCentavos ServicosComDesconto() const { return iServicos - iServicosDes; }
        TCentavos Descontos() const { return iPecasDes + iServicosDes + iDesconto; }
    };
    static TConsulta ConsultaTotais(const TFiltro& f);
    TTotais Totais(const TFiltro& f);
    // "#,##0.00" of an amount.
    static QString Valor(TCentavos valor);

    // The situations offered for service budgets (CM_ORC_SV "S"): code and name.
    QList<QPair<int, QString>> Situacoes();
    // "TODOS" for code 1 (and below), else the customer's CM_RAZ_SOC.
    QString NomeCliente(int iCodCli);

    // The product and service lines of one budget, in the detail grids' column order.
    QSqlQuery LinhasProdutos(int iCodOS);
    QSqlQuery LinhasServicos(int iCodOS);

    // The sort a click on a grid title sets: "Cliente", "Entrada", "Nrº" and "Veículo" sort and
    // filter at once; any other title leaves the number sort for the next filter (false).
    static TOrdem OrdemDoTitulo(const QString& sTitulo, bool& bFiltra);

    // The rows of the grid's height split (pixels): the budgets, the product and the service grid.
    struct TAlturas {
        int iOrcamentos = 0, iProdutos = 0, iServicos = 0;
    };
    static TAlturas Alturas(int iAltura, bool bProdutos, bool bServicos);

    // The budget row the list shows, as it was read.
    struct TOrcamento {
        int iCodOS = 0;
        int iNumOS = 0;
        int iCodCli = 0;
        QString sTipOrc; // "CLI" / "AVU"
        QString sStatus;
    };
    // Which of the grid menu's items are enabled for a budget: "Cancelar" for one open, else
    // "Reabrir".
    static bool PodeCancelar(const TOrcamento& o) { return o.sStatus.trimmed() == kEmAberto; }

    // "Cancelar": an open budget only, right 159, the question, then "CANCELADA" and the log line.
    // True when the budget was cancelled; every refusal has told why.
    bool Cancela(const TOrcamento& o);
    // "Reabrir": a cancelled budget only, right 160, the question, then "EM ABERTO" (a walk-in
    // budget also loses its not-approved mark) and the log line. True when reopened.
    bool Reabre(const TOrcamento& o);

private:
    bool acao(const TOrcamento& o, bool bCancela);
    bool move(const TOrcamento& o, const QString& sPara);
    TDMPrincipal& m_p;
};
