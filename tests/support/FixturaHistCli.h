#pragma once
// The documents of one customer's history: service orders and counter sales of given statuses
// and dates, their lines, their NF-e links and the customer's representatives.
#include <QDate>
#include <QDateTime>
#include <QString>

class TDMPrincipal;

namespace FixturaHistCli {

inline constexpr int kCliente = 900;

// A customer (CNPJ and trade name given); returns its key.
int Cliente(TDMPrincipal& dm, int iCodCli = kCliente, const QString& sNome = QStringLiteral("OFICINA DO HISTORICO LTDA"));
// A service order (CM_TIP "OS") of the customer: number, status, entry and exit dates, total;
// iCodRepre its representative (CM_COD_USR_CLI), -1 when none.
void Ordem(TDMPrincipal& dm, int iCodOS, int iNumero, const QString& sStatus, const QDate& dEnt, const QDate& dSai,
           double dTotal, int iCodCli = kCliente, int iCodRepre = -1, const QString& sTipo = QStringLiteral("OS"));
// A counter sale (CM_TIPO "VENDA" unless another is given) at that moment.
void Venda(TDMPrincipal& dm, int iCodVnd, int iNumero, const QString& sStatus, const QDateTime& dData, double dTotal,
           int iCodCli = kCliente, int iCodRepre = -1, const QString& sTipo = QStringLiteral("VENDA"));
// One part, service or sale line (keys of their own tables).
void Peca(TDMPrincipal& dm, int iCodPos, int iCodOS);
void Servico(TDMPrincipal& dm, int iCodSos, int iCodOS);
void Item(TDMPrincipal& dm, int iCodIte, int iCodVnd);
// A link row of an NF-e to an order or a sale (-1 in the other).
void Vinculo(TDMPrincipal& dm, int iCodCtr, int iCodDanfe, int iCodOS, int iCodVnd);
void Representante(TDMPrincipal& dm, int iCodRep, int iCodCli, const QString& sNome);

} // namespace FixturaHistCli
