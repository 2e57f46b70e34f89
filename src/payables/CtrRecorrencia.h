#pragma once
// "CONTROLE DE RECORRENCIAS" without its widgets: the repeating entries (TAB_RECORRENCIA) that
// have their account kind, description, category and account, by repetition code, with the
// party's name by party kind; and the deletion of one.
#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QString>

class TDMPrincipal;

class TCtrRecorrencia {
public:
    explicit TCtrRecorrencia(TDMPrincipal& principal) : m_p(principal) {}

    // Empty for "Todos", else the code ("SEMANAL" ... "ANUAL").
    QString sCodigo;

    struct TLinha {
        int iCodRecorrencia = -1;
        QDate proxVenc;
        TCentavos valor;
        QString sRecorrencia, sDescricao, sCategoria, sTipo, sConta, sTipoOrig, sOrigDest;
    };
    QList<TLinha> Linhas;

    void Filtra();
    // "Excluir": the question, the row deleted in one unit of work, the notice; true when gone.
    bool Exclui(int iLinha);

private:
    TDMPrincipal& m_p;
};
