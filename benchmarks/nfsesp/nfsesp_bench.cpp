// The São Paulo NFS-e and paper invoice benchmark program.
//   nfsesp_bench <a1.pfx> <password> <work folder> [runs]
// The first run of each measure warms up and is not counted.
#include "../comum/Cronometro.h"
#include "../comum/Principal.h"

#include "core/Utf8.h"
#include "database/Sql.h"
#include "dfe/nfse/NFSeWSP.h"
#include "dfe/nfse/SchemasNFSe.h"
#include "dfe/ssl/DFeSSL.h"
#include "fiscal/nfse/NFse_SP.h"
#include "orders/ModeloNFS.h"
#include "ui/Mensagens.h"
#include "ui/PrintGNRDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

QTextStream saida(stdout);

// Makes the one RPS that all runs share. Fields it leaves unset, such as sStatusRPS and sISSRet,
// reach the signed text in main with the values TRpsSP starts with.
TRpsSP rps()
{
    TRpsSP r;
    r.sSerie = s("A");
    r.sNumRPS = s("4521");
    r.sTipoRPS = s("RPS");
    r.sTipoTribRPS = s("T");
    r.sValorSV = s("1250.00");
    for (QString* v : {&r.sValorDedu, &r.sValorPIS, &r.sValorCOFINS, &r.sValorINSS, &r.sValorIR, &r.sValorCSLL})
        *v = s("0.00");
    r.sValorAproxTrib = s("125.00");
    r.sPorcTrib = s("0.1");
    r.sFontTrib = s("IBPT");
    r.sCodSV = s("7099");
    r.sAlqSV = s("2.00");
    r.sCNPJCli = s("11222333000181");
    r.sRazSocCli = s("OFICINA CLIENTE LTDA");
    r.sEmailCli = s("cliente@mail.com");
    r.sTipoEnd = s("R");
    r.sEnd = s("VERGUEIRO");
    r.sNumEnd = s("100");
    r.sBai = s("LIBERDADE");
    r.sCid = s("3550308");
    r.sUF = s("SP");
    r.sCEP = s("01504001");
    // The repeated phrase has 25 characters, so 20 copies after the 43-character opening give a
    // description of 543 characters, which makes the message signed and checked a realistic size.
    r.sDiscrim = s("REFERENTE AOS SERVICOS DA OS DE NUMERO 77, ") + s("TROCA DE OLEO E FILTROS, ").repeated(20);
    r.bConsumidor = true;
    return r;
}

// The name is decoded as UTF-8 because main passes one with an accented letter. alvo is in
// milliseconds and is judged on the same line as the times.
void relata(const char* nome, const TCronometragem& c, double alvo)
{
    saida << LinhaCronometragem(QString::fromUtf8(nome), c) << Alvo(c, alvo) << Qt::endl;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList a = app.arguments();
    // The list counts the program's own name, so three arguments make four entries. Exit code 2 is
    // kept for wrong usage and 1 for a run that could not be done.
    if (a.size() < 4) {
        saida << "usage: nfsesp_bench <a1.pfx> <password> <work folder> [runs]" << Qt::endl;
        return 2;
    }
    // With no fourth argument there are 31 runs. Text that is not a number converts to 0, and qMax
    // raises that, like a negative count, to 1.
    const int rodadas = a.size() > 4 ? qMax(1, a.at(4).toInt()) : 31;
    QFile f(a.at(1));
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    TDFeSSL ssl;
    ssl.SetSSLCryptLib(cryOpenSSL);
    ssl.SetSSLXmlSignLib(xsXmlSec);
    ssl.SetDadosPFX(f.readAll());
    ssl.SetSenha(a.at(2).toUtf8());
    // Takes no arguments, so the libraries, the PFX bytes and the password must all be set before
    // it.
    ssl.CarregarCertificado();
    const QString pasta = a.at(3);
    const QString schemas = QDir(pasta).filePath(s("schemas"));
    // The path of the xsd below lies inside this folder, so the schemas have to be there before
    // the first Validar.
    zvnfs::InstalarSchemasNFSe(schemas);
    const QString xsd = QDir(schemas).filePath(s("PAULISTANA/PedidoEnvioLoteRPS_v01.xsd"));
    const QString ns = s("http://www.prefeitura.sp.gov.br/nfe");
    const TRpsSP r = rps();
    // Read once, outside the timed code, so that the signed text and the message carry the same
    // date even when the runs pass midnight.
    const QDate hoje = QDate::currentDate();
    QString erro;
    const TCronometragem sp = Cronometra(
        rodadas,
        [&](int) {
            // Built from the same r, date and registration number that MensagemEnvioLote gets
            // below, so the signature matches the RPS in the message. A field changed in one place
            // must change in the other.
            const QString texto = TFrmNFse_SP::TextoAssinaturaRPS(s("12345678"), r.sSerie, r.sNumRPS, hoje.toString(s("yyyyMMdd")),
                                                                  r.sTipoTribRPS, r.sStatusRPS, r.sISSRet, r.sValorSV, r.sValorDedu,
                                                                  r.sCodSV, r.sCNPJCli);
            const QString assinatura = zvnfs::AssinarTextoSP(ssl, texto);
            // Not sent in the message. It is signed here so that a run includes the cost of the
            // cancellation text too.
            const QString cancelamento = zvnfs::AssinarTextoSP(ssl, TFrmNFse_SP::TextoAssinaturaCancelamento(s("12345678"), s("89")));
            const QByteArray msg = TFrmNFse_SP::MensagemEnvioLote(ns, s("11222333000181"), s("12345678"), r, hoje, hoje, assinatura);
            const QByteArray assinada = ssl.Assinar(msg, s("PedidoEnvioLoteRPS"), QString());
            // The signed order is checked before Envelope wraps it, since the schema is that of
            // PedidoEnvioLoteRPS. A failure throws, so a rejected message never passes as a good
            // time.
            if (!ssl.Validar(assinada, xsd, erro))
                throw std::runtime_error(erro.toStdString());
            const QByteArray env = TFrmNFse_SP::Envelope(ns, s("EnvioLoteRPSRequest"), assinada);
            // The sum is compared with zero before the conversion, so a run returns 1 or 0, not a
            // size. Both results are used in it.
            return double(env.size() + cancelamento.size() > 0);
        },
        [] {});
    relata("São Paulo RPS signed (both texts), schema-checked and enveloped", sp, 100);

    // The paper invoice, on a database of its own.
    TMensagensRoteiro msg;
    auto dm = AbrePrincipal(QDir(pasta).filePath(s("banco")), msg);
    // On a new work folder the first opening may give nothing. The folder is then made and the
    // opening tried once more before the program gives up.
    if (!dm) {
        QDir().mkpath(QDir(pasta).filePath(s("banco")));
        dm = AbrePrincipal(QDir(pasta).filePath(s("banco")), msg);
    }
    if (!dm) {
        saida << "failed: no database" << Qt::endl;
        return 1;
    }
    QSqlDatabase db = dm->DBAUTO();
    const auto sql = [&](const QString& t, const QVariantList& v = {}) { ExecutaComando(db, t, v); };
    // This and the next two statements match on fixed keys, so running again in the same work
    // folder overwrites the rows instead of adding others.
    sql(s("UPDATE OR INSERT INTO TAB_CAD_AUT (CM_COD_AUT, CM_RAZ_SOC, CM_CNPJ, CM_END, CM_CID, CM_UF) VALUES (1, 'OFICINA MODELO LTDA', "
          "'11222333000181', 'RUA DAS FLORES', 'SÃO PAULO', 'SP') MATCHING (CM_COD_AUT)"));
    sql(s("UPDATE OR INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CM_END_CLI, CM_CID_CLI) VALUES (900, 'JOÃO DA SILVA', "
          "'11144477735', 'AV BRASIL', 'SÃO PAULO') MATCHING (CM_COD_CLI)"));
    sql(s("UPDATE OR INSERT INTO TAB_CAD_OS (CM_COD_OS, CM_TIP, CM_NUM_OS, CM_COD_CLI, CM_NOM_CLI, CM_VEC, CM_PLC_VEC, CM_VAL_SVS, "
          "CM_VAL_TOT, CM_DAT_ENT) VALUES (900, 'OS', 77, 900, 'JOÃO DA SILVA', 'GOL', 'ABC1D23', 1055, 1055, CURRENT_DATE) "
          "MATCHING (CM_COD_OS)"));
    // The service lines below are plain inserts under keys 9001 to 9010, so those of an earlier
    // run must go first.
    sql(s("DELETE FROM TAB_SVC_OS WHERE CM_COD_OS = 900"));
    // The lines are worth 101 to 110, and their sum, 1000 + 55 = 1055, is the total written in the
    // order's header above. Change both together.
    for (int i = 1; i <= 10; ++i)
        sql(s("INSERT INTO TAB_SVC_OS (CM_COD_SOS, CM_COD_OS, CM_TIP, CM_DES_SOS, CM_QTD_SV, CM_VAL_SVS, CM_VAL_TOT) VALUES "
              "(?, 900, 'OS', ?, 1, ?, ?)"),
            {9000 + i, s("SERVIÇO DE OFICINA %1").arg(i), 100.0 + i, 100.0 + i});
    TModeloNFS modelo(*dm);
    modelo.GaranteModelo();
    // Empties the layout so that it holds just the fields listed below, whatever an earlier run or
    // GaranteModelo left there.
    sql(s("DELETE FROM TAB_ITE_MOD_NFS"));
    const struct {
        const char *tabela, *campo;
        int linha, coluna, max;
    } campos[] = {{"TAB_CAD_AUT", "CM_RAZ_SOC", 1, 10, 40}, {"TAB_CAD_AUT", "CM_CNPJ", 2, 10, 20},  {"TAB_CAD_AUT", "CM_END", 3, 10, 40},
                  {"MANUAL", "", 2, 60, 10},                 {"TAB_CAD_CLI", "CM_RAZ_SOC", 6, 5, 40}, {"TAB_CAD_CLI", "CM_CNPJ_CLI", 6, 50, 20},
                  {"TAB_CAD_CLI", "CM_END_CLI", 7, 5, 40},   {"TAB_CAD_CLI", "CM_CID_CLI", 7, 50, 25}, {"TAB_CAD_OS", "CM_NUM_OS", 9, 5, 8},
                  {"TAB_CAD_OS", "CM_VEC", 9, 20, 30},       {"TAB_CAD_OS", "CM_PLC_VEC", 9, 60, 10},  {"TAB_SVC_OS", "CM_QTD_SV", 12, 2, 4},
                  {"TAB_SVC_OS", "CM_DES_SOS", 12, 8, 50},   {"TAB_SVC_OS", "CM_VAL_TOT", 12, 64, 14}, {"TAB_CAD_OS", "CM_VAL_SVS", 24, 64, 14},
                  {"TAB_CAD_OS", "CM_DAT_ENT", 26, 5, 10}};
    for (const auto& c : campos) {
        TModeloNFS::TCampo m;
        m.sTabela = QString::fromLatin1(c.tabela);
        m.sCampo = QString::fromLatin1(c.campo);
        m.iLinha = c.linha;
        m.iColuna = c.coluna;
        m.iMaxCol = c.max;
        // The entry with an empty field name is the invoice number's place and gets NUMERO. The
        // test looks at the first character of campo, so campo must be "" there and not null.
        m.sPreenchimento = QString::fromLatin1(*c.campo ? "MANUAL" : "NUMERO");
        modelo.SalvaCampo(m);
    }
    const QString arquivo = QDir(pasta).filePath(s("nfs.prn"));
    const TCronometragem papel = Cronometra(
        rodadas,
        [&](int) {
            TPrintGNRDialog imp;
            imp.PortaPar = arquivo;
            // Prints order 900, seeded above, into the file and not to a printer. The run's result
            // is the number of lines printed.
            return double(modelo.Imprime(imp, 900, 900).linhas.size());
        },
        [] {});
    relata("Paper invoice bytes (26 lines, 10 services)", papel, 20);
    return 0;
}
