#include "EnvioNFeTeste.h"

#include "fiscal/preparacao/DocumentoNFe.h"
#include "fiscal/preparacao/PrepNFe.h"
#include "shell/modulo/DMPrincipal.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"
#include "support/PkiFiscal.h"
#include "support/Processo.h"

#include <QDir>
#include <QTemporaryDir>

namespace EnvioNFeTeste {

TNotaPreparada NotaPreparada(TDMPrincipal& dm, int nItens, int nNF)
{
    const int iProd = FixturaNFe::FichaICMS(dm);
    FixturaNFe::DefineICMSPadrao(dm, iProd, QStringLiteral("00"));
    const int iCli = LinhaBanco(dm, QStringLiteral("SELECT MIN(CM_COD_CLI) AS C FROM TAB_CAD_CLI WHERE CM_CNPJ_CLI = ?"),
                                {QStringLiteral("45678901000175")})
                         .value(QStringLiteral("C"))
                         .toInt();

    TPrepNFe prep(dm);
    TRegistroNFe& cab = prep.NovoCabecalho();
    cab.Define(QStringLiteral("CM_MOD_ELO"), QStringLiteral("55"));
    cab.Define(QStringLiteral("CM_COD_CLI"), iCli);
    prep.iCodCli = iCli;
    prep.bLoteDanfe = true;
    if (!prep.GravaCabecalho())
        return {};
    prep.bPermiteInsert = true;
    for (int i = 0; i < nItens; ++i) {
        TRegistroNFe& l = FixturaNFe::LinhaNova(prep, false, iProd, 1 + i % 3, 10.0 * (i + 1));
        prep.GravaProduto(l);
    }
    TNotaPreparada n;
    n.iCodDanfe = prep.iCodDanfeCriada;
    LinhaBanco(dm, QStringLiteral("UPDATE TAB_CAB_DANFE SET CM_NUM_NF = ? WHERE CM_COD_DANFE = ?"), {nNF, n.iCodDanfe});
    const int iLote = dm.Incrementa(QStringLiteral("TAB_LOTE_DANFE"), QStringLiteral("CM_COD_LOTE"));
    const QVariantMap id = LinhaBanco(dm, QStringLiteral("SELECT GEN_ID(GEN_ID_LOTE_DANFE, 1) AS ID FROM RDB$DATABASE"));
    n.idLote = id.value(QStringLiteral("ID")).toString();
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS, CM_ID_LOTE) VALUES (?, ?, 'PR', ?)"),
               {iLote, n.iCodDanfe, n.idLote.toLongLong()});
    return n;
}

namespace {
QString arquivoEnvioNFeTeste(QTemporaryDir& d, const QByteArray& xml)
{
    const QString nome = QDir(d.path()).filePath(QStringLiteral("nota.xml"));
    QFile f(nome);
    f.open(QIODevice::WriteOnly);
    f.write(xml);
    return nome;
}
} // namespace

QString ErroAssinatura(const QByteArray& xml)
{
    QTemporaryDir d;
    QByteArray saida;
    const int rc = ExecutaPrograma(QStringLiteral("xmlsec1"),
                                   {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"),
                                    QStringLiteral("http://www.portalfiscal.inf.br/nfe:infNFe"), QStringLiteral("--trusted-pem"),
                                    PkiFiscal().caPem, arquivoEnvioNFeTeste(d, xml)},
                                   &saida);
    return rc == 0 ? QString() : QString::fromUtf8(saida);
}

QString ErroSchema(const QByteArray& xml, const QString& sSchema)
{
    QTemporaryDir d;
    QByteArray saida;
    const QString schema = QStringLiteral(QUELLOX_SOURCE_DIR "/src/fiscal/preparacao/schemas/") + sSchema;
    const int rc = ExecutaPrograma(QStringLiteral("xmllint"),
                                   {QStringLiteral("--noout"), QStringLiteral("--schema"), schema, arquivoEnvioNFeTeste(d, xml)},
                                   &saida);
    return rc == 0 ? QString() : QString::fromUtf8(saida);
}

QByteArray ElementoNFe(const QByteArray& xml)
{
    const qsizetype ini = xml.indexOf("<NFe");
    const qsizetype fim = ini < 0 ? -1 : xml.indexOf("</NFe>", ini);
    return fim < 0 ? QByteArray() : xml.mid(ini, fim + 6 - ini);
}

} // namespace EnvioNFeTeste
