#pragma once
// The purchase vouchers control without its widgets (TFrmCtrValeCompra shows it): which
// TAB_VALE_COMPRA rows a filter lists (search text, status, issue or use date, sort column), their
// total in cents, and the checks and cancellation of one voucher.
//
// A voucher is cancelled only from "EMITIDO", by one conditional update with a row-count check in
// its own unit of work: of two stations cancelling it, or of a station cancelling it while an
// invoice spends it, only the first changes it and the other is told what it has become. Every
// value is bound; the sort column is one of a closed list.
#include "core/Dinheiro.h"

#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class TDMPrincipal;

struct TFiltroValeCompra {
    enum class TSituacao { Todos, Emitidos, Utilizados, Cancelados };
    QString sPesquisa;             // number, customer name or CPF/CNPJ holding it (trimmed; none when empty)
    TSituacao situacao = TSituacao::Todos;
    bool bDataUso = false;         // the period is of the date of use, else of the issue date
    bool bSemPeriodo = false;
    QDate dIni, dFim;              // both included, unless bSemPeriodo
    QString sOrdem = QStringLiteral("CM_NUM_VALE");

    // "Emitidos" and "Cancelados" never filter by a date of use.
    bool PorDataUso() const { return bDataUso && situacao != TSituacao::Emitidos && situacao != TSituacao::Cancelados; }
};

class TCtrValeCompra {
public:
    explicit TCtrValeCompra(TDMPrincipal& principal) : m_p(principal) {}

    struct TConsulta {
        QString sSql;
        QVariantList valores;
    };
    // The list's columns: CM_COD_VALE_COMPRA, CM_NUM_VALE, CM_DAT_EMI, CM_DAT_USO, CM_VALOR,
    // CM_VALOR_UTI, CM_VAL_TROCO, CM_TROCO, CM_STA_TUS, CM_NOM_CLI, CM_CNPJ, CM_OBS.
    static TConsulta Lista(const TFiltroValeCompra& f);
    // The columns a title click may sort by; any other gives false.
    static bool OrdemValida(const QString& sCampo);
    QSqlQuery AbreLista(const TFiltroValeCompra& f);
    // The sum of CM_VALOR over exactly the rows the filter lists.
    TCentavos Total(const TFiltroValeCompra& f);

    // "Imprimir" of the selection: whether the voucher (its key and status as listed) may be
    // reprinted; false after its notice under "Aviso".
    bool PodeImprimir(int iCodVale, const QString& sStatus);
    // "Cancelar": the notices, the question and right 140, then the cancellation (server date
    // as CM_DAT_USO, nothing used, no change, "Sem troco"). A voucher another station spent or
    // cancelled since it was listed is told as such and left alone. True when cancelled. Throws
    // TErroBanco; nothing is changed then.
    bool Cancela(int iCodVale, const QString& sNumero, const QString& sStatus);

private:
    bool recusaCancelamento(const QString& sStatus);
    TDMPrincipal& m_p;
};
