#pragma once
// The service movements listing's work (TFrmMovSv "MOVIMENTAÇÃO DE SERVIÇO"): how many times each
// catalogue service was performed on service orders entered in a period and for how much (the
// sums of the order lines' quantities and net values; budget lines do not count), narrowed by
// status, class, type and description, with the grand total. It only reads.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

class TDMPrincipal;

class TMovSv {
public:
    explicit TMovSv(TDMPrincipal& principal) : m_p(principal) {}

    struct TFiltro {
        QDate de, ate;
        QString sDescricao;      // blank after trimming: any
        bool bComecaCom = false; // "Começa com"; otherwise "Tem"
        bool bInativos = false;  // "Incluir Inativos"
        QString sTipo;           // a type's description; empty or "Todos": any
        int iClasse = 0;         // 1 ("A") to 5 ("E"); 0: "Todas"
    };
    struct TConsulta {
        QString sql;
        QVariantList valores;
    };
    // The statement of the list; the print runs the same one. A type description that is not in
    // the register narrows on key 0, which lists nothing.
    TConsulta Consulta(const TFiltro& f);

    struct TLinha {
        int iCodSv = 0;
        QString sCodigo, sNome, sAplicacao, sTipo, sClasse, sStatus;
        qint64 iQtde = 0;
        TCentavos total;
    };
    QList<TLinha> Lista(const TFiltro& f);
    static TCentavos Total(const QList<TLinha>& linhas);
    // "Todos" and the type descriptions, by description.
    QStringList Tipos();

private:
    TDMPrincipal& m_p;
};
