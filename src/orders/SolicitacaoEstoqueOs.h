#pragma once
// Stock-room requests of an order's product lines: a line is requested, delivered (taken out of
// the stock room), returned, or its requests deleted. Each step is a new TAB_SOLI_ESTOQUE row
// written by the request dialog; the newest row of a line is its status. While a line is
// "SOLICITADO" or "ENTREGUE" the order refuses to change it (TPecOs::DevolveStatusSolicitacao).
#include <QSqlDatabase>
#include <QString>

namespace SolicitacaoEstoqueOs {

inline const QString kNaoConsta = QStringLiteral("NAO CONSTA");
inline const QString kSolicitado = QStringLiteral("SOLICITADO");
inline const QString kEntregue = QStringLiteral("ENTREGUE");
inline const QString kDevolvido = QStringLiteral("DEVOLVIDO");

enum class TComando { Solicitar, Entregar, Devolver };

// What a command does from a status: allowed (then the right, the step written and the word the
// dialog shows), or refused with its message and caption. sDocumento names the document in the
// refusals ("OS", "VENDA").
struct TPasso {
    bool bPermitido = false;
    QString sRecusa;
    QString sTitulo;
    int iTela = 0;
    QString sTipo{};
    QString sTipoExibe{};
};
TPasso Passo(TComando comando, const QString& sStatus, const QString& sDocumento = QStringLiteral("OS"));

// Every request row of the order line (its whole history), in one transaction.
void Apaga(const QSqlDatabase& db, int iCodOs, int iCodPos);

} // namespace SolicitacaoEstoqueOs
