#pragma once
// The kinds of a cash movement that are no payment kind, as TAB_MOVIMENTO_CAIXA.CM_TIPO (shown
// as CM_TIP_MOV) and the older TAB_MOV_CXA.CM_TIP_MOV store them; a movement of a payment stores
// the payment's own code (core/FormaPagamento.h). The one table is in TipoMovimentoCaixa.cpp.
#include "core/CodigoEnum.h"

#include <QString>
#include <QStringList>

enum class TTipoMovimentoCaixa {
    Suprimento,         // "REF", money put into the register
    Troco,              // "DTR", the change handed out
    SangriaDinheiro,    // "SDIN"
    SangriaCartao,      // "SCAR"
    SangriaCheque,      // "SCHQ"
    SangriaBoleto,      // "SBLT"
    SangriaCarteira,    // "SCSG"
    Carteira,           // "CSG", the wallet's amount received
    Desconto,           // "DES"
    DescontoOrcamento,  // "DEO", a budget's discount, left out of every list
    EstornoDinheiro,    // "DDI"
    EstornoCheque,      // "DCH"
    EstornoCartao,      // "DCA"
    EstornoBoleto,      // "DBL"
    EstornoCarteira,    // "DCS"
    FechamentoCaixa,    // "FCXA", the check of an older register's closing
};

// The code text of a kind: what is bound to CM_TIPO / CM_TIP_MOV and compared with it.
QString Codigo(TTipoMovimentoCaixa tipo);
// The kind of a column's text; ok false for a text no kind has (a payment kind among them).
TTipoMovimentoCaixa StrToTipoMovimentoCaixa(bool& ok, const QString& texto);
// Every code of the table (the source check and the tests read it).
QStringList TodosCodigosTipoMovimentoCaixa();
