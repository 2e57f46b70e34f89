/*
 * Builds a ready-to-send invoice directly in the database and checks finished XML with
 * command-line tools. The rows go in by dependency: the header first, since its code links the
 * product lines and the batch row, then the ICMS totals, then the batch row. A failed header or
 * item insert throws, so no caller goes on with half an invoice. The two checkers write the XML to
 * a temporary directory, run an outside program on it and turn its exit code into an error text.
 * The last function cuts the signed part out of a larger text so that it can be compared byte for
 * byte.
 */
#include "EnvioNFeTeste.h"

#include "context/DMPrincipal.h"
#include "fiscal/comum/RelogioFiscal.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"
#include "support/PkiFiscal.h"
#include "support/Processo.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include <stdexcept>

namespace EnvioNFeTeste {

namespace {
// Inserts one row and returns the code generated for its key column. It throws instead of using a
// test assertion, so it also works outside a test body, and the message carries the table name to
// tell a header failure from an item failure.
int insereEnvioNFeTeste(TDMPrincipal& dm, const char* sTabela, const char* sChave, const QVariantMap& valores)
{
    QString erro;
    const int iCod = dm.InsereLinhaIncrementa(QString::fromLatin1(sTabela), QString::fromLatin1(sChave), valores, &erro);
    // Zero or a negative code counts as failure; erro then holds the text passed on.
    if (iCod <= 0)
        throw std::runtime_error((QString::fromLatin1(sTabela) + QStringLiteral(": ") + erro).toStdString());
    return iCod;
}
} // namespace

// Needs the customer with the CNPJ below already in the database. Amounts depend only on nItens,
// and nNF goes into the header as given, zero included.
TNotaPreparada NotaPreparada(TDMPrincipal& dm, int nItens, int nNF)
{
    // MIN makes the query give exactly one row: the lowest code if several customers share the
    // CNPJ, NULL if none does.
    const int iCli = LinhaBanco(dm, QStringLiteral("SELECT MIN(CM_COD_CLI) AS C FROM TAB_CAD_CLI WHERE CM_CNPJ_CLI = ?"),
                                {QStringLiteral("45678901000175")})
                         .value(QStringLiteral("C"))
                         .toInt();
    // Dated as the preparation dates it: by the fiscal clock.
    const QDateTime agora = RelogioFiscal::Agora(dm);
    // Each line is 2 x 50.00 = 100.00, so three items give 300.00. Change this factor together
    // with the quantities and prices of the lines below.
    const double dTotal = 100.0 * nItens;
    // The header of a sale to the São Paulo customer, as the preparation leaves it.
    TNotaPreparada n;
    n.iCodDanfe = insereEnvioNFeTeste(dm, "TAB_CAB_DANFE", "CM_COD_DANFE",
                                      {{QStringLiteral("CM_MOD_ELO"), QStringLiteral("55")},
                                       {QStringLiteral("CM_SER_IE"), QStringLiteral("1")},
                                       {QStringLiteral("CM_NUM_NF"), nNF},
                                       {QStringLiteral("CM_TIP_AMB"), 2},
                                       {QStringLiteral("CM_TIP_EMI"), 1},
                                       {QStringLiteral("CM_NAT_OPE"), QStringLiteral("VENDA DE MERCADORIA")},
                                       {QStringLiteral("CM_TIP_OPE"), 1},
                                       {QStringLiteral("CM_FIN_ALD"), 1},
                                       {QStringLiteral("CM_DES_TINO"), 1},
                                       {QStringLiteral("CM_CONSU_FINAL"), 0},
                                       {QStringLiteral("CM_IND_PRES"), 1},
                                       {QStringLiteral("CM_FOR_PGT"), 0},
                                       {QStringLiteral("CM_MOD_FRETE"), 9},
                                       {QStringLiteral("CM_DAT_EMI"), agora.date()},
                                       {QStringLiteral("CM_HOR_EMI"), agora.time()},
                                       {QStringLiteral("CM_NOVO_HORA_EMI"), agora.time()},
                                       {QStringLiteral("CM_DAT_ENT_SAI"), agora.date()},
                                       {QStringLiteral("CM_COD_CLI"), iCli},
                                       {QStringLiteral("CM_COD_FOR"), -1},
                                       {QStringLiteral("CM_COD_SEG"), -1},
                                       {QStringLiteral("CM_LOC_ENTRG"), QStringLiteral("N")},
                                       {QStringLiteral("CM_LOC_RETIR"), QStringLiteral("N")},
                                       {QStringLiteral("CM_REF_ECF"), QStringLiteral("N")},
                                       {QStringLiteral("CM_TOT_PROD_SV"), dTotal},
                                       {QStringLiteral("CM_TOT_NF"), dTotal}});
    // Product lines of two units at 50,00, ICMS 18 % on their value.
    for (int i = 1; i <= nItens; ++i)
        insereEnvioNFeTeste(dm, "TAB_ITEM_DANFE", "CM_COD_ITE_DANFE",
                            {{QStringLiteral("CM_COD_DANFE"), n.iCodDanfe},
                             {QStringLiteral("CM_PC_SV"), QStringLiteral("PC")},
                             {QStringLiteral("CM_COD_PROD"), QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'))},
                             {QStringLiteral("CM_DES_PROD"), QStringLiteral("PASTILHA DE FREIO & DISCO %1").arg(i)},
                             {QStringLiteral("CM_COD_EAN"), QString()},
                             {QStringLiteral("CM_EAN_TRIB"), QString()},
                             {QStringLiteral("CM_NCM"), QStringLiteral("87083090")},
                             {QStringLiteral("CM_CEST"), QStringLiteral("0107500")},
                             {QStringLiteral("CM_CFOP"), QStringLiteral("5102")},
                             {QStringLiteral("CM_UNI_DAD"), QStringLiteral("UN")},
                             {QStringLiteral("CM_QTD_VND"), 2.0},
                             {QStringLiteral("CM_VAL_UNI"), 50.0},
                             {QStringLiteral("CM_UNI_TRIB"), QStringLiteral("UN")},
                             {QStringLiteral("CM_QTD_TRIB"), 2.0},
                             {QStringLiteral("CM_VAL_UNI_TRIB"), 50.0},
                             {QStringLiteral("CM_VAL_TOT"), 100.0},
                             {QStringLiteral("CM_IND_TOT"), 1},
                             {QStringLiteral("CM_ORI_GEM"), QStringLiteral("0")},
                             {QStringLiteral("CM_REG_TRI"), QStringLiteral("N")},
                             {QStringLiteral("CM_CST"), QStringLiteral("00")},
                             {QStringLiteral("CM_MOD_BC"), 3},
                             {QStringLiteral("CM_BC_ICMS"), 100.0},
                             {QStringLiteral("CM_ALQ_ICMS"), 18.0},
                             {QStringLiteral("CM_TOT_ICMS"), 18.0}});
    // The 0.18 mirrors the 18 % on each line: three items give a base of 300.00 and ICMS of 54.00,
    // the sum of three times 18.00. If the rates differ, header and lines no longer agree.
    LinhaBanco(dm, QStringLiteral("UPDATE TAB_CAB_DANFE SET CM_BASE_ICMS = ?, CM_TOT_ICMS = ?, CM_TOT_PROD = ? WHERE CM_COD_DANFE = ?"),
               {dTotal, 0.18 * dTotal, dTotal, n.iCodDanfe});
    // The batch row has two separate numbers: this one is its key, while CM_ID_LOTE comes from a
    // generator of its own.
    const int iLote = dm.Incrementa(QStringLiteral("TAB_LOTE_DANFE"), QStringLiteral("CM_COD_LOTE"));
    // RDB$DATABASE holds a single row, so the generator advances exactly once. Firebird does not
    // undo that step on rollback, so gaps in the numbers are normal.
    const QVariantMap id = LinhaBanco(dm, QStringLiteral("SELECT GEN_ID(GEN_ID_LOTE_DANFE, 1) AS ID FROM RDB$DATABASE"));
    n.idLote = id.value(QStringLiteral("ID")).toString();
    // The station test reads CM_STA_TUS through CM_COD_DANFE and presses only when it finds PR, so
    // the row must carry both. The id, kept as text for the caller, becomes a number again here.
    LinhaBanco(dm, QStringLiteral("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_COD_DANFE, CM_STA_TUS, CM_ID_LOTE) VALUES (?, ?, 'PR', ?)"),
               {iLote, n.iCodDanfe, n.idLote.toLongLong()});
    return n;
}

namespace {
// Writes the bytes untouched, as re-encoding could break the signature. The caller owns the
// directory and must keep it alive until the tool has run. The file name is fixed, so a second XML
// in the same directory would replace the first.
QString arquivoEnvioNFeTeste(QTemporaryDir& d, const QByteArray& xml)
{
    const QString nome = QDir(d.path()).filePath(QStringLiteral("nota.xml"));
    QFile f(nome);
    f.open(QIODevice::WriteOnly);
    f.write(xml);
    // The QFile closes as the function returns, which flushes the data before the caller starts
    // the program.
    return nome;
}
} // namespace

QString ErroAssinatura(const QByteArray& xml)
{
    QTemporaryDir d;
    QByteArray saida;
    // The signature refers to infNFe by its Id. Without a DTD, xmlsec1 does not know that this
    // attribute is an identifier, so --id-attr names it together with the element's namespace;
    // otherwise the reference could not be resolved.
    const int rc = ExecutaPrograma(QStringLiteral("xmlsec1"),
                                   {QStringLiteral("--verify"), QStringLiteral("--id-attr:Id"),
                                    QStringLiteral("http://www.portalfiscal.inf.br/nfe:infNFe"), QStringLiteral("--trusted-pem"),
                                    PkiFiscal().caPem, arquivoEnvioNFeTeste(d, xml)},
                                   &saida);
    // The exit code decides, not the output, because a tool may print text on success too.
    return rc == 0 ? QString() : QString::fromUtf8(saida);
}

QString ErroSchema(const QByteArray& xml, const QString& sSchema)
{
    QTemporaryDir d;
    QByteArray saida;
    // Schemas are read from the source tree, so sSchema is just a file name, and xmllint resolves
    // relative includes from that same folder.
    const QString schema = QStringLiteral(QUELLOX_SOURCE_DIR "/src/fiscal/nfe/preparacao/schemas/") + sSchema;
    const int rc = ExecutaPrograma(QStringLiteral("xmllint"),
                                   {QStringLiteral("--noout"), QStringLiteral("--schema"), schema, arquivoEnvioNFeTeste(d, xml)},
                                   &saida);
    return rc == 0 ? QString() : QString::fromUtf8(saida);
}

QByteArray ElementoNFe(const QByteArray& xml)
{
    // The tag is searched without its closing bracket because it may carry attributes such as
    // xmlns. The search is case-sensitive, so the nfeProc wrapper does not match.
    const qsizetype ini = xml.indexOf("<NFe");
    const qsizetype fim = ini < 0 ? -1 : xml.indexOf("</NFe>", ini);
    // The 6 is the length of the closing tag, which belongs to the result. With the opening tag at
    // 3 and the closing one at 10, 13 bytes are copied. If either tag is missing, the result is
    // empty.
    return fim < 0 ? QByteArray() : xml.mid(ini, fim + 6 - ini);
}

} // namespace EnvioNFeTeste
