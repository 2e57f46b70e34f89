#pragma once
// The maker's messages as the installation keeps them: the tagged blocks the fetch leaves in the
// main window's buffer, the list table rebuilt from them (TAB_MSG_ZAVOR) and the local read marks
// (TAB_MSG_LIDA). The fetch itself runs on a worker: it gets the read marks beforehand and never
// touches the main database.
#include "online/ServicoFabricante.h"

#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

class TDMPrincipal;

namespace MensagensZavor {

// The longest text the list keeps (CM_MSG of TAB_MSG_ZAVOR).
constexpr int kTamanhoTexto = 500;

// The main window's message buffer (MemoMsg): the blocks of the last fetch, consumed by the list.
QString& Buffer();

// The nine-line block of one message, values as they are.
QString Bloco(const TMensagemOnline& m);

// What a fetch found: the blocks to list and the unread count.
struct TLeitura {
    bool bConectou = false;
    int iQtd = 0;
    QString sBlocos;
};
// The walk over the rows of the maker, highest code first: a row is unread when its flag is "N"
// or "G" and it has no local read mark; every row but a survey invitation is listed, an
// invitation only while it has no read mark.
TLeitura Separa(const QList<TMensagemOnline>& mensagens, const QSet<int>& lidas);
// The fetch on the maker's service (a worker's own); nothing found when it cannot connect or read.
TLeitura Busca(IServicoFabricante& servico, const TConexaoOnline& conexao, const QString& sCodCliAdm,
               const QString& sLogin, const QSet<int>& lidas);

// The value of the node in the block: from "<node>" on, after its ">" and before the next "<";
// "N/A" when the node is missing.
QString DevolveValorNode(const QString& sNode, const QString& sBloco);

// The codes with a local read mark.
QSet<int> Lidas(const QSqlDatabase& db);
bool MsgLida(const QSqlDatabase& db, int iCodMsg);

// The row of the list table.
struct TLinha {
    int iCodigo = 0;
    QString sAssunto, sMkt, sLida, sTexto, sData, sUrl;
};
// Rebuilds TAB_MSG_ZAVOR from the buffer, which it consumes (a block without a numeric code is
// skipped), in one transaction.
void CriaPaineis(TDMPrincipal& p, QString& sBuffer);
QList<TLinha> Linhas(const QSqlDatabase& db);

// The read icon: 0 none, 1 unread, 2 read.
int Icone(const TLinha& l, bool bLidaLocal);

// After reading: the list row "S" and one more read mark, in one transaction.
void RegistraLeitura(TDMPrincipal& p, int iCodMsg);
// The list row removed.
void RemoveDaLista(const QSqlDatabase& db, int iCodMsg);

} // namespace MensagensZavor
