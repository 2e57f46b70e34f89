#pragma once
// What the driver module and the RPS preparation share of the RPS rows: reading a row, its
// columns as text and numbers, the installation's NFSE folder, and the one writer of an issued
// note (the row "EM" with its number, link and XML, and the order's CM_NUM_NF, in one unit).
#include <QByteArray>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "dfe/nfse/MensagemRetornoNFSe.h"

class QSqlDatabase;
class TDMPrincipal;

namespace ModuloNFSeComum {

QSqlRecord Linha(const QSqlDatabase& db, const QString& sql, const QVariantList& valores = {});
QSqlRecord Rps(TDMPrincipal& dm, int iCodRPS);
QString TextoCol(const QSqlRecord& r, const char* campo);
int InteiroCol(const QSqlRecord& r, const char* campo);
double NumeroCol(const QSqlRecord& r, const char* campo);

// The installation's folder NFSE, and a file in a folder whatever the case of its name (empty
// when there is none).
QString PastaNFSe();
QString ArquivoNaPasta(const QString& pasta, const QString& nome);

// The taker's columns in its register: a customer's (TAB_CAD_CLI) or an insurer's (TAB_CAD_SEG).
struct TColunasTomador {
    const char *tabela, *chave, *nome, *doc, *endereco, *numero, *complemento, *bairro, *municipio, *uf, *cep, *ie,
        *telefone, *email;
    const char* titulo; // the heading of what is missing ("... dados do Cliente.\r")
    const char* cidade; // the city's name ("EXTERIOR" abroad)
};
extern const TColunasTomador kTomadorCliente;
extern const TColunasTomador kTomadorSeguradora;
// The taker's row, empty when there is none.
QSqlRecord Tomador(TDMPrincipal& dm, const TColunasTomador& c, int iCodigo);
// The taker's register as the preparations' page "Destinatário" shows it: its name, document,
// address, municipality and CEP, one line each; sRazao alone when there is no such register.
QStringList DadosTomador(TDMPrincipal& dm, bool bSeguradora, int iCodigo, const QString& sRazao);

// sProtocolo null keeps the stored protocol.
void GravaEmitida(TDMPrincipal& dm, int iCodRPS, const QString& sNumero, const QString& sUrl, const QByteArray& xml,
                  const QString& sProtocolo);
// The message rows of a reply's messages: "Mensagens de Retorno", "Código do Erro: " ...,
// four per message; "L000" (no error) and "E92" (a batch still in process) left out.
QStringList LinhasMensagens(const zvnfs::TMsgRetornoNFSeCollection& msgs);
// "DD/MM/YYYY hh:mm:ss" of a day count; empty for 0.
QString DataHora(double dias);

} // namespace ModuloNFSeComum
