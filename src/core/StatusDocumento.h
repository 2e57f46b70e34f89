#pragma once
// The statuses of the documents, one enumeration per column family, as their columns store them.
// The one table of each family's code texts is in StatusDocumento.cpp; a text another family also
// uses ("EM ABERTO") is a separate position of that family's table.
#include "core/CodigoEnum.h"

#include <QString>
#include <QStringList>

// CM_STA_TUS of service orders and budgets (TAB_CAD_OS), sales (TAB_VND_BAL), loose receipts
// (TAB_REC_IBO) and insurers' receipts (TAB_RECEB_SEG).
enum class TStatusDocumento {
    EmAberto,  // "EM ABERTO"
    Carteira,  // "CARTEIRA", sent to the customer's wallet
    Caixa,     // "CAIXA", sent to the cash register
    Faturada,  // "FATURADA", an item of an invoice not yet settled
    Quitada,   // "QUITADA"
    Cancelada, // "CANCELADA"
};

// The short forms written to the same CM_STA_TUS to move a document back out of an invoice: the
// tables' triggers store them in full whatever the old status was, so none is ever read back.
enum class TStatusCurto {
    Carteira, // "CART"
    EmAberto, // "ABERTO"
    Caixa,    // "CAIX"
};

// Whether a document in status st (an order's or a sale's CM_STA_TUS) may go to "CORRIGINDO":
// only one at or past the cash register.
bool StatusCorrigivel(const QString& st);
// How status st is written back to an order or a sale so that its status trigger takes it: the
// trigger holds a document of an invoice in its status unless the move back is written in the
// short form ("ABERTO", "CART", "CAIX"); any other status is written as it is.
QString StatusGravavel(const QString& st);

// CM_STA_TUS of a purchase's entry note (TAB_CAD_NF).
enum class TStatusEntrada {
    EmAberto,    // "EM ABERTO"
    ContaAPagar, // "CONTA A PAGAR", its payables posted
    Faturada,    // "FATURADA"
    Quitada,     // "QUITADA"
};

// CM_STA_TUS of a purchase voucher (TAB_VALE_COMPRA).
enum class TStatusVale {
    Emitido,   // "EMITIDO"
    Utilizado, // "UTILIZADO"
    Cancelado, // "CANCELADO"
};

// CM_STA_TUS of a cash register's day (TAB_DIA_CXA).
enum class TStatusDiaCaixa {
    Aberto,  // "ABERTO"
    Fechado, // "FECHADO"
};

// CM_STA_TUS of a customer's product return (TAB_DEV_PROD_CLI).
enum class TStatusDevolucao {
    Aberto,    // "ABERTO", being built
    Pagamento, // "PAGAMENTO", waiting for its refund
    Concluida, // "CONCLUIDA"
};

// CM_STA_TUS of a supplier's credit (TAB_CRED_FORNEC), always used whole.
enum class TStatusCredFornec {
    Disponivel, // "DISPONÍVEL"
    Utilizado,  // "UTILIZADO"
};

// CM_STA_TUS of a finance entry (TAB_CONTAS).
enum class TStatusConta {
    EmAberto, // "EM ABERTO"
    Pago,     // "PAGO"
};

// CM_STATUS of a staff loan's instalment (TAB_PGT_EMPRESTIMO_FUN): "PAGO" once a pay slip took it.
enum class TStatusParcelaEmprestimo {
    EmAberto, // "EM ABERTO"
    Pago,     // "PAGO"
};

// CM_TIPO of the same instalment: how it is paid back.
enum class TTipoParcelaEmprestimo {
    DescontoEmFolha, // "DESC. EM FOLHA", taken off the employee's pay
};

// CM_SIT_CAO of a purchase order (TAB_CAD_PED). Its words are shared with other columns' texts
// (the agenda's "CRIADO"), so they stay out of the source check's list of codes.
enum class TStatusPedido {
    Preparando,        // "PREPARANDO", a generation run's orders before "Concluir lista"
    Criado,            // "CRIADO"
    Enviado,           // "ENVIADO"
    AguardandoEntrega, // "AGUARDANDO ENTREGA"
    Cancelado,         // "CANCELADO"
};

// The code text of a status: what is bound to its column and compared with it.
QString Codigo(TStatusDocumento status);
QString Codigo(TStatusPedido status);
QString Codigo(TStatusCurto status);
QString Codigo(TStatusEntrada status);
QString Codigo(TStatusVale status);
QString Codigo(TStatusCredFornec status);
QString Codigo(TStatusDiaCaixa status);
QString Codigo(TStatusDevolucao status);
QString Codigo(TStatusConta status);
QString Codigo(TStatusParcelaEmprestimo status);
QString Codigo(TTipoParcelaEmprestimo tipo);

// The status of a column's text (padding taken off); ok false for a text the family lacks.
TStatusDocumento StrToStatusDocumento(bool& ok, const QString& texto);
TStatusCurto StrToStatusCurto(bool& ok, const QString& texto);
TStatusEntrada StrToStatusEntrada(bool& ok, const QString& texto);
TStatusVale StrToStatusVale(bool& ok, const QString& texto);
TStatusDiaCaixa StrToStatusDiaCaixa(bool& ok, const QString& texto);
TStatusDevolucao StrToStatusDevolucao(bool& ok, const QString& texto);
TStatusConta StrToStatusConta(bool& ok, const QString& texto);
TStatusParcelaEmprestimo StrToStatusParcelaEmprestimo(bool& ok, const QString& texto);
TTipoParcelaEmprestimo StrToTipoParcelaEmprestimo(bool& ok, const QString& texto);

// What a service order owes while it is in a customer's portfolio, as an SQL expression over
// TAB_CAD_OS (sAlias the table's alias with its dot, or empty): its deductible when an insurer
// pays the rest, else its total. The send, the register's closing and the portfolio lists agree.
QString SqlValorCarteiraOs(const QString& sAlias = QString());

// Every code of every family's table (the source check and the tests read them).
QStringList TodosCodigosStatus();
