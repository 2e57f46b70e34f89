// The FGMAISS family against its loopback provider: the request as it goes (the golden envelope,
// well-formed, ISO-8859-1, the 110 parameters and their edge cases), the values and the RPS
// numbering, the send to "EMITIDO" and what a refusal, an HTML page or a taker without document
// leave behind, the list's consult and cancel, and two stations numbering at once.
#include "FixturaFgMaiss.h"
#include "support/RelogioDoProcesso.h"

#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "database/ErroBanco.h"
#include "database/UnitOfWork.h"
#include "fiscal/nfse/comum/DesfechoEnvioNFSe.h"
#include "fiscal/nfse/FgMaissFrmCtr.h"
#include "fiscal/nfse/FgMaissNFSe.h"
#include "fiscal/nfse/FgMaissPrep.h"
#include "support/FixturaNFe.h"
#include "support/PkiFiscal.h"
#include "support/RelogioDoProcesso.h"
#include "support/ProvedorGinfes.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <stdexcept>

namespace {

using namespace RespostasFgMaiss;

class FgMaiss_ : public TFixturaFgMaiss {
protected:
    // The return boxes the module showed: title and lines.
    QList<QPair<QString, QStringList>> caixas;
    int menus = 0;

    std::unique_ptr<TPrepNFseFGMAISS> novaPrep()
    {
        auto p = std::make_unique<TPrepNFseFGMAISS>(*banco.dm);
        p->Modulo().MostraRetorno = [this](const QString& t, const QStringList& l) { caixas.append({t, l}); };
        p->MenuImpressao = [this] { ++menus; };
        return p;
    }
    // The question in front of the plain-http request, then "Deseja EMITIR essa NFS-e agora?".
    void emite(TPrepNFseFGMAISS& prep, QList<bool> respostas = {true, true})
    {
        banco.msg.ditas.clear();
        banco.msg.respostas = respostas;
        prep.Emitir();
    }
    static QString parametro(const FgMaiss::TParametros& p, const char* nome)
    {
        for (const auto& [n, v] : p)
            if (n == QLatin1String(nome))
                return v;
        ADD_FAILURE() << "no parameter " << nome;
        return {};
    }
};

QString golden(const char* nome)
{
    QFile f(QStringLiteral(QUELLOX_SOURCE_DIR "/tests/fiscalfgmaiss/") + QLatin1String(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromLatin1(f.readAll());
}

} // namespace

TEST_F(FgMaiss_, EnvelopeDoEnvioComoOArquivoDeReferencia)
{
    // The values of December 2026, when the PIS and COFINS were still withheld.
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2026, 12, 30, 10, 0)))
        return;
    auto prep = novaPrep();
    const int rps = RpsSalvo(*prep);
    ASSERT_TRUE(prep->Numera());
    const FgMaiss::TParametros p = prep->Modulo().ParametrosEnvio(rps);
    ASSERT_EQ(p.size(), 110);
    EXPECT_EQ(p.first().first, "usuario");
    EXPECT_EQ(p.at(18).first, "dat");
    EXPECT_EQ(p.at(48).first, "txt");
    EXPECT_EQ(p.at(85).first, "iteser1");
    EXPECT_EQ(p.last().first, "paisest");
    std::set<QString> nomes;
    for (const auto& [n, v] : p)
        nomes.insert(n);
    EXPECT_EQ(nomes.size(), 110u);

    const QByteArray envelope = FgMaiss::Envelope(FgMaiss::Servico(QStringLiteral("EnvNfe")), p);
    // The letters of the description go as ISO-8859-1 bytes.
    EXPECT_TRUE(envelope.contains("SERVI\xC7OS")) << envelope.toStdString();
    QString texto = QString::fromLatin1(envelope);
    texto.replace(banco.dm->DataServidor().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("{DATA}"));
    texto.replace(servidor.Endereco().mid(7), QStringLiteral("{HOST}"));
    const QString esperado = golden("EnvNfe.xml");
    EXPECT_EQ(texto.toStdString(), esperado.toStdString());
    if (texto != esperado) {
        // What went, beside the reference, for the one who compares them.
        QFile atual(QDir::temp().filePath(QStringLiteral("EnvNfe.atual.xml")));
        if (atual.open(QIODevice::WriteOnly))
            atual.write(texto.toLatin1());
    }

    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("envio.xml"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(envelope);
    f.close();
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), arquivo});
    ASSERT_TRUE(xmllint.waitForFinished(30000));
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();
}

// The edge cases of the parameters, each a change of the fixture's RPS, taker or settings.
TEST_F(FgMaiss_, ParametrosDoEnvio)
{
    // The values of December 2026, when the PIS and COFINS were still withheld.
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2026, 12, 30, 10, 0)))
        return;
    struct TCaso {
        const char* nome;
        const char* sql; // on the row (?), the taker or the settings
        bool bNaLinha;
        QList<QPair<const char*, const char*>> esperados;
    } casos[] = {
        {"descricao em duas linhas", "UPDATE TAB_RPS_FGMAISS SET CM_DISCR_SV = 'A' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'B' WHERE CM_COD_RPS_FGMAISS = ?",
         true, {{"txt", "A, B"}}},
        {"caracteres tirados", "UPDATE TAB_RPS_FGMAISS SET CM_DISCR_SV = 'N' || 'º 1: A&B; 2ª' WHERE CM_COD_RPS_FGMAISS = ?", true,
         {{"txt", "N 1 AB 2"}}},
        {"tomador como cadastrado", nullptr, false,
         {{"cnpj", "45678901000175"}, {"ie", ""}, {"im", "12345678"}, {"fon", "11 33334444"},
          {"mail", "joao.silva-oficina_1@exemplo.com.br"}, {"ctr", "2"}, {"usr", "11222333000181"}, {"pass", "s3nh@"},
          {"prf", "76000000000100"}, {"ret", "NAO"}, {"item1", "14.01"}, {"loc", "0000"}}},
        {"valores", nullptr, false,
         {{"val1", "1000.00"}, {"aliq1", "2.00"}, {"iss", "20.00"}, {"desci", "50.00"}, {"desco", "0.00"}, {"val", "950.00"},
          {"valtrib", "950.00"}, {"pis", "6.18"}, {"cofins", "28.50"}, {"inss", "0.00"}, {"issret", "0.00"}}},
        // A withheld tax of value 0 sends 0.00 as its base and rate, whatever the row holds.
        {"imposto zerado", "UPDATE TAB_RPS_FGMAISS SET CM_BC_INSS = 500, CM_ALQ_INSS = 11, CM_BC_PIS = 1000, CM_ALQ_PIS = 0.65 "
                           "WHERE CM_COD_RPS_FGMAISS = ?",
         true, {{"binss", "0.00"}, {"ainss", "0.00"}, {"bpis", "1000.00"}, {"apis", "0.65"}}},
        {"simples nacional", nullptr, false, {{"iteser1", "14.01"}, {"alqser1", "2.00"}, {"valser1", "1000.00"}}},
        {"regime normal", "UPDATE TAB_CAD_AUT SET CM_REG_TRI = 3", false, {{"iteser1", ""}, {"alqser1", ""}, {"valser1", ""}}},
        {"iss retido", "UPDATE TAB_RPS_FGMAISS SET CM_ISS_RET = 'S', CM_VAL_ISS_RET = 20 WHERE CM_COD_RPS_FGMAISS = ?", true,
         {{"ret", "SIM"}, {"issret", "20.00"}}},
        {"homologacao", "UPDATE TAB_CFG_NFSE_FGMAISS SET CM_HOMOLOGACAO = 'S'", false,
         {{"prf", "00.000.000/0000-00"}, {"usuario", "654321"}, {"usr", "99.888.777/0001-66"}, {"item1", "01.01"}, {"loc", "4102"},
          {"ret", "NAO"}, {"issret", "0.00"}, {"iteser1", ""}, {"valser1", ""}}},
    };
    Instalacao::GravaConfig(QStringLiteral("NFSe/FgMaiss/Homologacao/Usuario"), QStringLiteral("654321"));
    Instalacao::GravaConfig(QStringLiteral("NFSe/FgMaiss/Homologacao/Cnpj"), QStringLiteral("99.888.777/0001-66"));
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto prep = novaPrep();
        const int rps = RpsSalvo(*prep);
        ASSERT_TRUE(prep->Numera());
        if (c.sql && c.bNaLinha)
            banco.Sql(QString::fromUtf8(c.sql), {rps});
        else if (c.sql)
            banco.Sql(QString::fromUtf8(c.sql));
        const FgMaiss::TParametros p = prep->Modulo().ParametrosEnvio(rps);
        for (const auto& [nome, valor] : c.esperados)
            EXPECT_EQ(parametro(p, nome), QString::fromUtf8(valor)) << nome;
        banco.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_REG_TRI = 1"));
        banco.Sql(QStringLiteral("UPDATE TAB_CFG_NFSE_FGMAISS SET CM_HOMOLOGACAO = 'N', CM_NUM_CTR = '00000001'"));
        banco.Sql(QStringLiteral("DELETE FROM TAB_RPS_FGMAISS"));
    }
    // An RPS never sent is consulted as ctr "0".
    auto prep = novaPrep();
    EXPECT_EQ(parametro(prep->Modulo().ParametrosConsulta(RpsSalvo(*prep)), "ctr"), "0");
}

// The federal withholdings only from a taker that withholds (a company in Brazil, never a person),
// and no PIS nor COFINS on an RPS of a day from their extinction, the settings' rates whatever.
TEST_F(FgMaiss_, RetencoesDoTomadorEDoDiaDoRps)
{
    banco.Sql(QStringLiteral("UPDATE TAB_CFG_NFSE_FGMAISS SET CM_ALQ_CSLL = 1, CM_ALQ_IRRF = 1.5"));
    banco.Sql(QStringLiteral("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_CNPJ_CLI, CM_UF_CLI) VALUES (803, 'PESSOA', '12345678909', 'SP')"));
    const struct {
        const char* caso;
        int cli;
        QDate dia;
        double pis, cofins, irrf, csll;
    } casos[] = {
        // On the 950,00 paid of 1000,00.
        {"empresa, 2026", FixturaNFe::kClienteOrdem, QDate(2026, 12, 31), 6.18, 28.50, 14.25, 9.50},
        {"empresa, desde a extinção", FixturaNFe::kClienteOrdem, QDate(2027, 1, 1), 0, 0, 14.25, 9.50},
        {"pessoa", 803, QDate(2026, 12, 31), 0, 0, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        auto prep = novaPrep();
        const int rps = RpsSalvo(*prep);
        banco.Sql(QStringLiteral("UPDATE TAB_RPS_FGMAISS SET CM_COD_CLI = ?, CM_DAT_EMI = ? WHERE CM_COD_RPS_FGMAISS = ?"), {c.cli, c.dia, rps});
        ASSERT_TRUE(prep->Carrega(rps));
        prep->RecalcRPS();
        ASSERT_TRUE(prep->Salva());
        const QVariantMap r = Rps(rps);
        EXPECT_DOUBLE_EQ(r.value("CM_VAL_PIS").toDouble(), c.pis);
        EXPECT_DOUBLE_EQ(r.value("CM_VAL_COFINS").toDouble(), c.cofins);
        EXPECT_DOUBLE_EQ(r.value("CM_VAL_IRRF").toDouble(), c.irrf);
        EXPECT_DOUBLE_EQ(r.value("CM_VAL_CSLL").toDouble(), c.csll);
    }
}

TEST_F(FgMaiss_, ValoresENumeracao)
{
    // The values of December 2026, when the PIS and COFINS were still withheld.
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2026, 12, 30, 10, 0)))
        return;
    auto prep = novaPrep();
    const int rps = RpsSalvo(*prep);
    const QVariantMap r = Rps(rps);
    EXPECT_EQ(r.value("CM_STA_TUS").toString(), "PREPARADA");
    EXPECT_DOUBLE_EQ(r.value("CM_VAL_SV").toDouble(), 1000.00);
    // The withholdings on the 950,00 paid.
    EXPECT_DOUBLE_EQ(r.value("CM_VAL_PIS").toDouble(), 6.18);
    EXPECT_DOUBLE_EQ(r.value("CM_VAL_COFINS").toDouble(), 28.50);
    EXPECT_DOUBLE_EQ(r.value("CM_DESC_INCOND").toDouble(), 50.00);
    EXPECT_DOUBLE_EQ(r.value("CM_VAL_ISS").toDouble(), 20.00);
    EXPECT_DOUBLE_EQ(r.value("CM_VAL_NFSE").toDouble(), 950.00);
    EXPECT_EQ(r.value("CM_COD_LOC").toString(), "0000");
    EXPECT_TRUE(r.value("CM_NUM_RPS").isNull());
    // The fixture's order has no vehicle: no empty vehicle line.
    EXPECT_TRUE(r.value("CM_DISCR_SV").toString().startsWith(QString::fromUtf8("REFERENTE AOS SERVIÇOS DA OS DE NUMERO: 20.")));
    EXPECT_FALSE(r.value("CM_DISCR_SV").toString().contains(QString::fromUtf8("VEICULO:"))) << r.value("CM_DISCR_SV").toString().toStdString();

    // The settings as made: the first RPS sent gets 2, and the counter reads "2".
    EXPECT_EQ(Contador(), "00000001");
    emite(*prep);
    EXPECT_EQ(Rps(rps).value("CM_NUM_RPS").toInt(), 2);
    EXPECT_EQ(Contador(), "2");
    // The next order's RPS gets 3; deleting it never lowers the counter.
    auto outra = novaPrep();
    const int rps2 = RpsSalvo(*outra);
    ASSERT_TRUE(outra->Numera());
    EXPECT_EQ(Rps(rps2).value("CM_NUM_RPS").toInt(), 3);
    banco.msg.respostas = {true};
    EXPECT_TRUE(outra->ExcluirRPS());
    EXPECT_EQ(Contador(), "3");
    EXPECT_TRUE(Rps(rps2).isEmpty());

    // Rate or services 0: no ISS, and the withheld ISS follows it.
    banco.Sql(QStringLiteral("UPDATE TAB_CFG_NFSE_FGMAISS SET CM_ALQ_ITEM_SV = 0, CM_ISS_RET = 'S'"));
    auto zero = novaPrep();
    zero->iTotSv = 100000;
    zero->NovoRps();
    EXPECT_DOUBLE_EQ(zero->Campo("CM_VAL_ISS").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(zero->Campo("CM_VAL_ISS_RET").toDouble(), 0.0);
}

TEST_F(FgMaiss_, EnvioOkEmitidoERecusaDoSegundoEnvio)
{
    auto prep = novaPrep();
    const int rps = RpsSalvo(*prep);
    emite(*prep);
    const QVariantMap r = Rps(rps);
    EXPECT_EQ(r.value("CM_STA_TUS").toString(), "EMITIDO") << Textos(banco.msg).join('|').toStdString();
    EXPECT_EQ(r.value("CM_RET_PROVEDOR").toString(), "OK");
    ASSERT_EQ(Pedidos("wsnfeenvia.php").size(), 1);
    const TServidorHttp::Pedido envio = Pedidos("wsnfeenvia.php").first();
    EXPECT_EQ(envio.cabecalhos.value("soapaction"), "\"http://" + servidor.Endereco().mid(7).toLatin1() + "/issqn/wservice/wsnfeenvia.php/EnvNfe\"");
    EXPECT_TRUE(envio.cabecalhos.value("content-type").contains("ISO-8859-1"));
    EXPECT_TRUE(envio.corpo.contains("<ctr xsi:type=\"xsd:string\">2</ctr>"));
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0].first, "ENVIO DE NFS-e");
    EXPECT_EQ(caixas[0].second.value(0), QString::fromUtf8("Situação: ENVIO OK"));
    EXPECT_TRUE(caixas[0].second.value(1).startsWith("Data/Hora: "));
    EXPECT_EQ(caixas[0].second.mid(2), (QStringList{"Mensagens de Retorno", "OK"}));
    // No link: the print menu.
    EXPECT_EQ(menus, 1);

    // Emitir again: the print offer only, nothing sent; a link of 2 characters is no link.
    banco.Sql(QStringLiteral("UPDATE TAB_RPS_FGMAISS SET CM_URL_NFSE = 'ab'"));
    emite(*prep, {});
    EXPECT_EQ(menus, 2);
    EXPECT_EQ(Pedidos("wsnfeenvia.php").size(), 1);
    // The module itself refuses it, whoever calls.
    banco.msg.ditas.clear();
    EXPECT_EQ(prep->Modulo().EnviaNFSE(rps), kFalhaFgMaiss);
    EXPECT_EQ(Pedidos("wsnfeenvia.php").size(), 1);
    // A link: the question, and the browser when the box is ticked.
    banco.Sql(QStringLiteral("UPDATE TAB_RPS_FGMAISS SET CM_URL_NFSE = 'https://nfse.exemplo/nota?n=2'"));
    QList<QUrl> abertos;
    prep->Modulo().AbreNavegador = [&](const QUrl& u) {
        abertos << u;
        return true;
    };
    prep->bNavegador = true;
    emite(*prep, {true});
    EXPECT_EQ(Textos(banco.msg).last(), "Deseja visualizar/imprimir a NFS-e agora?");
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(abertos[0].toString(), "https://nfse.exemplo/nota?n=2");
}

// The provider's answers: an error text, an answer differing only in case, a fault, an HTML
// page; what each leaves in the row.
TEST_F(FgMaiss_, RespostasDoEnvio)
{
    struct TCaso {
        const char* nome;
        QByteArray corpo;
        int status;
        const char* situacao;
        const char* retorno;
        const char* aviso; // part of the last notice
    } casos[] = {
        {"texto de erro", Resposta("EnvNfe", {"RPS 2 JA INFORMADO"}), 200, "PREPARADA", "RPS 2 JA INFORMADO", "O envio do lote de RPS falhou"},
        {"ok minusculo", Resposta("EnvNfe", {"ok"}), 200, "PREPARADA", "ok", "O envio do lote de RPS falhou"},
        {"falha soap",
         "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body>"
         "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Client</faultcode><faultstring>Usuario invalido</faultstring></SOAP-ENV:Fault>"
         "</SOAP-ENV:Body></SOAP-ENV:Envelope>",
         500, "PREPARADA", "", "O envio do lote de RPS falhou"},
        // Left sent: never told to correct it.
        {"pagina html", "<html><body><h1>Servico em manutencao</h1></body></html>", 200, "ENVIADO", "", "não pode ser alterado"},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        Responde("wsnfeenvia.php", c.corpo, c.status);
        auto prep = novaPrep();
        const int rps = RpsSalvo(*prep);
        caixas.clear();
        emite(*prep);
        const QVariantMap r = Rps(rps);
        EXPECT_EQ(r.value("CM_STA_TUS").toString(), c.situacao);
        EXPECT_TRUE(r.value("CM_RET_PROVEDOR").toString().contains(QString::fromUtf8(c.retorno)));
        EXPECT_FALSE(r.value("CM_NUM_RPS").isNull());
        const QStringList t = Textos(banco.msg);
        EXPECT_TRUE(t.join('|').contains(QString::fromUtf8(c.aviso))) << t.join('|').toStdString();
        EXPECT_EQ(t.join('|').contains(QString::fromUtf8("Verifique o preenchimento")), QByteArray(c.situacao) != "ENVIADO");
        if (QByteArray(c.nome) == "pagina html") {
            EXPECT_TRUE(t.join('|').contains(QString::fromUtf8("não é uma resposta do serviço")));
            EXPECT_TRUE(caixas.isEmpty());
            // The next "Emitir" asks the provider before anything goes again.
            Responde("wsnfeconsulta.php", Resposta("ConsultaNfe", {"OK"}));
            const int envios = Pedidos("wsnfeenvia.php").size();
            emite(*prep, {});
            EXPECT_EQ(Pedidos("wsnfeenvia.php").size(), envios);
            EXPECT_EQ(Pedidos("wsnfeconsulta.php").size(), 1);
            EXPECT_EQ(Rps(rps).value("CM_STA_TUS").toString(), "EMITIDO");
        } else if (QByteArray(c.nome) != "falha soap") {
            ASSERT_EQ(caixas.size(), 1);
            EXPECT_EQ(caixas[0].second.value(0), QString::fromUtf8("Situação: FALHA NO ENVIO"));
            EXPECT_EQ(caixas[0].second.value(3), QString::fromUtf8(c.retorno));
            // Sent again after the correction: the same number.
            const int numero = r.value("CM_NUM_RPS").toInt();
            Responde("wsnfeenvia.php", Resposta("EnvNfe", {"OK"}));
            emite(*prep);
            EXPECT_EQ(Rps(rps).value("CM_NUM_RPS").toInt(), numero);
            EXPECT_EQ(Rps(rps).value("CM_STA_TUS").toString(), "EMITIDO");
        }
        banco.Sql(QStringLiteral("DELETE FROM TAB_RPS_FGMAISS"));
    }
}

TEST_F(FgMaiss_, TomadorSemDocumentoNadaEnviadoNemNumerado)
{
    banco.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = NULL, CM_BAI_CLI = NULL WHERE CM_COD_CLI = ?"), {FixturaNFe::kClienteOrdem});
    auto prep = novaPrep();
    const int rps = RpsSalvo(*prep);
    emite(*prep);
    EXPECT_EQ(Textos(banco.msg).last(),
              QString::fromUtf8("Necessário informar/corrigir os seguintes dados do Cliente.\r- Bairro\r- CNPJ/CPF\r"));
    // A document of 12 digits, and an e-mail that is no address.
    banco.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '123456789012', CM_BAI_CLI = 'CENTRO' WHERE CM_COD_CLI = ?"),
              {FixturaNFe::kClienteOrdem});
    emite(*prep);
    EXPECT_EQ(Textos(banco.msg).last(), QString::fromUtf8("Tomador: CPF/CNPJ inválido (123456789012)."));
    banco.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '111.444.777-35', CM_MAIL_CLI = 'joao@' WHERE CM_COD_CLI = ?"),
              {FixturaNFe::kClienteOrdem});
    emite(*prep);
    EXPECT_TRUE(Textos(banco.msg).last().contains(QString::fromUtf8("- E-mail (endereço incorreto)")));
    EXPECT_TRUE(servidor.pedidos.isEmpty());
    EXPECT_EQ(Contador(), "00000001");
    const QVariantMap r = Rps(rps);
    EXPECT_TRUE(r.value("CM_NUM_RPS").isNull());
    EXPECT_EQ(r.value("CM_STA_TUS").toString(), "PREPARADA");
}

// An order cancelled after its RPS was prepared: nothing is numbered nor sent, the order named.
TEST_F(FgMaiss_, OrdemCanceladaNadaEnviadoNemNumerado)
{
    auto prep = novaPrep();
    const int rps = RpsSalvo(*prep);
    banco.Sql(QStringLiteral("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CANCELADA' WHERE CM_COD_OS = "
                             "(SELECT CM_COD_OS FROM TAB_RPS_FGMAISS WHERE CM_COD_RPS_FGMAISS = ?)"),
              {rps});
    emite(*prep);
    EXPECT_TRUE(Textos(banco.msg).join('\n').contains(QString::fromUtf8("deste RPS está CANCELADA"))) << Textos(banco.msg).join('\n').toStdString();
    EXPECT_TRUE(servidor.pedidos.isEmpty());
    EXPECT_EQ(Contador(), "00000001");
    const QVariantMap r = Rps(rps);
    EXPECT_TRUE(r.value("CM_NUM_RPS").isNull());
    EXPECT_EQ(r.value("CM_STA_TUS").toString(), "PREPARADA");
}

TEST_F(FgMaiss_, ListaConsultaECancela)
{
    auto prep = novaPrep();
    const int rps = RpsSalvo(*prep);
    emite(*prep);
    ASSERT_EQ(Rps(rps).value("CM_STA_TUS").toString(), "EMITIDO");

    TCtrNFSeFGMAISS lista(*banco.dm);
    lista.CriaModulo();
    lista.Modulo()->MostraRetorno = [this](const QString& t, const QStringList& l) { caixas.append({t, l}); };
    const QDate hoje = banco.dm->DataServidor();
    ASSERT_TRUE(lista.Filtra(hoje.addDays(-1), hoje, QString(), QStringLiteral("paulista")));
    ASSERT_EQ(lista.Linhas().size(), 1);
    EXPECT_EQ(lista.Linhas().Mapa(0).value("CM_RAZ_SOC").toString(), QString::fromUtf8("AUTO PEÇAS PAULISTA LTDA"));
    ASSERT_TRUE(lista.Filtra(hoje, hoje, QStringLiteral("20"), QString()));
    EXPECT_EQ(lista.Linhas().size(), 1);

    // The reason is asked first: cancelled at the prompt, nothing else happens.
    int motivos = 0;
    lista.PedeMotivo = [&](const QString& t, const QString& p, QString& m) {
        ++motivos;
        EXPECT_EQ(t, "Cancelar NFSe");
        EXPECT_EQ(p, "Motivo de Cancelamento");
        m = QStringLiteral("Servico nao concluido");
        return motivos > 1;
    };
    banco.msg.ditas.clear();
    lista.Cancela(rps);
    EXPECT_TRUE(banco.msg.ditas.isEmpty());
    // Consult of an issued RPS, then the cancel.
    caixas.clear();
    banco.msg.respostas = {true}; // the plain-http question, once for the list's module
    lista.Consulta(rps);
    ASSERT_EQ(caixas.size(), 1);
    EXPECT_EQ(caixas[0].first, "CONSULTA DE NFS-e");
    EXPECT_TRUE(Pedidos("wsnfeconsulta.php").first().corpo.contains("<tipo xsi:type=\"xsd:string\">2</tipo>"));
    banco.msg.respostas = {true};
    lista.Cancela(rps);
    ASSERT_EQ(Pedidos("wsnfecancela.php").size(), 1);
    EXPECT_TRUE(Pedidos("wsnfecancela.php").first().corpo.contains("<obs xsi:type=\"xsd:string\">Servico nao concluido</obs>"));
    EXPECT_EQ(caixas.last().second.value(0), QString::fromUtf8("Situação: CANCELAMENTO OK"));
    EXPECT_EQ(Rps(rps).value("CM_STA_TUS").toString(), "CANCELADO");
    // Not issued any more: the reason, then the notice.
    banco.msg.ditas.clear();
    lista.Cancela(rps);
    EXPECT_EQ(Textos(banco.msg), QStringList{QString::fromUtf8("Função disponível apenas para NFS-e emitidas.")});
    EXPECT_EQ(motivos, 3);
    // In homologation consult and cancel are refused by the module.
    banco.Sql(QStringLiteral("UPDATE TAB_CFG_NFSE_FGMAISS SET CM_HOMOLOGACAO = 'S'"));
    banco.Sql(QStringLiteral("UPDATE TAB_RPS_FGMAISS SET CM_STA_TUS = 'EMITIDO'"));
    banco.msg.ditas.clear();
    EXPECT_EQ(lista.Modulo()->ConsultaNFSE(rps), kFalhaFgMaiss);
    EXPECT_EQ(lista.Modulo()->CancelaNFSE(rps, QStringLiteral("x")), kFalhaFgMaiss);
    EXPECT_EQ(Textos(banco.msg), (QStringList{QString::fromUtf8("Função não disponível em homologação."),
                                              QString::fromUtf8("Função não disponível em homologação.")}));
    EXPECT_EQ(Pedidos("wsnfecancela.php").size(), 1);
}

// A row marked "CANCELADA" by hand in older versions is a cancelled note to the list: shown with its
// word as stored, its consult asked about first (No: the provider is not asked), its print and
// cancel refused as a note's that is not issued.
TEST_F(FgMaiss_, ListaLeACanceladaAntigaComoCancelada)
{
    auto prep = novaPrep();
    const int rps = RpsSalvo(*prep);
    banco.Sql(QStringLiteral("UPDATE TAB_RPS_FGMAISS SET CM_STA_TUS = 'CANCELADA', CM_DAT_EMI = CURRENT_DATE WHERE CM_COD_RPS_FGMAISS = ?"),
              {rps});
    TFrmCtrNFSeFGMAISS w(*banco.dm);
    w.Filtra();
    ASSERT_EQ(w.CodRpsAtual(), rps);
    EXPECT_EQ(w.wwDBGrid1->Texto(0, 6), "CANCELADA");
    w.Lista.CriaModulo();
    w.Lista.Modulo()->MostraRetorno = [this](const QString& t, const QStringList& l) { caixas.append({t, l}); };
    w.Lista.PedeMotivo = [](const QString&, const QString&, QString& m) {
        m = QStringLiteral("Servico nao concluido");
        return true;
    };
    banco.msg.ditas.clear();
    banco.msg.respostas = {false};
    for (QAction* a : w.PopConsulta->actions())
        if (a->text() == QStringLiteral("Consultar RPS"))
            a->trigger();
    EXPECT_EQ(Textos(banco.msg), QStringList{QString::fromUtf8("Essa NFS-e está cancelada. Deseja consultar a situação novamente?")});
    EXPECT_TRUE(Pedidos("wsnfeconsulta.php").isEmpty());
    EXPECT_TRUE(caixas.isEmpty());
    for (QPushButton* b : {w.BtnImprimir, w.BtnCancelar}) {
        SCOPED_TRACE(b->text().toStdString());
        banco.msg.ditas.clear();
        b->click();
        EXPECT_EQ(Textos(banco.msg), QStringList{QString::fromUtf8("Função disponível apenas para NFS-e emitidas.")});
    }
    EXPECT_TRUE(servidor.pedidos.isEmpty());
    EXPECT_EQ(Rps(rps).value("CM_STA_TUS").toString(), "CANCELADA");
}

// The loopback city of the stations benchmark in FGMAISS's mode, against the client over https: the
// first RPS goes as number 2 and is issued once; "Emitir" again sends nothing; the same RPS sent
// again as if new is refused and goes back to "PREPARADA"; the list's consult and cancel reach the
// city, the cancel once.
TEST_F(FgMaiss_, TheLoopbackCityKeepsWhatItGot)
{
    TProvedorGinfes cidade({PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem, false, false},
                           TProvedorGinfes::TFamilia::FgMaiss);
    Instalacao::GravaConfig(QStringLiteral("NFSe/FgMaiss/Host"), cidade.Host());
    Instalacao::GravaConfig(QStringLiteral("NFSe/FgMaiss/HostEnvio"), cidade.Host());
    Instalacao::GravaConfig(QStringLiteral("NFe/CertificadosConfiaveis"), PkiFiscal().caPem);
    auto prep = novaPrep();
    const int rps = RpsSalvo(*prep);
    emite(*prep, {true}); // over https only "Deseja EMITIR"
    ASSERT_EQ(Rps(rps).value("CM_STA_TUS").toString(), "EMITIDO") << Textos(banco.msg).join('|').toStdString();
    ASSERT_EQ(cidade.Aceitos().size(), 1);
    EXPECT_EQ(cidade.Aceitos().first().rps.first().numero, "2");
    EXPECT_EQ(cidade.Aceitos().first().cnpj, "11222333000181");
    emite(*prep, {});
    EXPECT_EQ(cidade.Aceitos().size(), 1);

    banco.Sql(QStringLiteral("UPDATE TAB_RPS_FGMAISS SET CM_STA_TUS = 'PREPARADA' WHERE CM_COD_RPS_FGMAISS = ?"), {rps});
    prep->Carrega(rps);
    emite(*prep, {true});
    EXPECT_EQ(Rps(rps).value("CM_STA_TUS").toString(), "PREPARADA");
    EXPECT_EQ(Rps(rps).value("CM_RET_PROVEDOR").toString(), "RPS ja enviado.");
    EXPECT_EQ(cidade.Aceitos().size(), 1);
    EXPECT_EQ(cidade.Recusados().size(), 1);

    banco.Sql(QStringLiteral("UPDATE TAB_RPS_FGMAISS SET CM_STA_TUS = 'ENVIADO' WHERE CM_COD_RPS_FGMAISS = ?"), {rps});
    TCtrNFSeFGMAISS lista(*banco.dm);
    lista.CriaModulo();
    lista.Modulo()->MostraRetorno = [this](const QString& t, const QStringList& l) { caixas.append({t, l}); };
    lista.PedeMotivo = [](const QString&, const QString&, QString& m) {
        m = QStringLiteral("Servico nao concluido");
        return true;
    };
    lista.Consulta(rps);
    EXPECT_EQ(Rps(rps).value("CM_STA_TUS").toString(), "EMITIDO");
    banco.msg.respostas = {true}; // "Deseja cancelar essa NFS-e?"
    lista.Cancela(rps);
    EXPECT_EQ(Rps(rps).value("CM_STA_TUS").toString(), "CANCELADO") << Textos(banco.msg).join('|').toStdString();
    EXPECT_EQ(cidade.Cancelados(), QList<QByteArray>{"1"});
    // The city refuses a second cancel of the note.
    banco.Sql(QStringLiteral("UPDATE TAB_RPS_FGMAISS SET CM_STA_TUS = 'EMITIDO' WHERE CM_COD_RPS_FGMAISS = ?"), {rps});
    banco.msg.respostas = {true};
    lista.Cancela(rps);
    EXPECT_EQ(Rps(rps).value("CM_STA_TUS").toString(), "EMITIDO");
    EXPECT_EQ(caixas.last().second.value(3), "NFS-e ja cancelada ou inexistente.");
}

// Two stations numbering their RPS at once never share a number.
TEST_F(FgMaiss_, DuasEstacoesNumerosDistintos)
{
    FixturaNFe::Ordem(*banco.dm, kOrdemFgMaiss + 1);
    std::vector<int> chaves;
    for (int os : {kOrdemFgMaiss, kOrdemFgMaiss + 1}) {
        auto prep = novaPrep();
        chaves.push_back(RpsSalvo(*prep, os));
    }
    std::mutex trava;
    QList<int> numeros;
    const std::vector<std::string> erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int estacao) {
        for (int i = 0; i < 20; ++i) {
            {
                TUnitOfWork u(dm.DBAUTO());
                ExecutaComando(dm.DBAUTO(), QStringLiteral("UPDATE TAB_RPS_FGMAISS SET CM_NUM_RPS = NULL WHERE CM_COD_RPS_FGMAISS = ?"),
                               {chaves[estacao]});
                u.Confirma();
            }
            TPrepNFseFGMAISS p(dm);
            if (!p.Carrega(chaves[estacao]) || !p.Numera())
                throw std::runtime_error("not numbered");
            std::lock_guard<std::mutex> g(trava);
            numeros << p.Campo(QStringLiteral("CM_NUM_RPS")).toInt();
        }
    });
    for (const std::string& e : erros)
        EXPECT_EQ(e, "");
    EXPECT_EQ(numeros.size(), 40);
    EXPECT_EQ(QSet<int>(numeros.begin(), numeros.end()).size(), 40);
    EXPECT_EQ(Contador(), "41");
}

// Two stations send at once to the loopback city, which holds the first reply until the station
// gives up (one connection served at a time): an RPS the city took is never given back to be
// corrected, the text says what the row holds, a row left sent is not edited, and the next
// "Emitir" consults it and records it issued without sending it again.
TEST_F(FgMaiss_, CidadeOcupadaRespostaPerdidaFicaEnviado)
{
    TProvedorGinfes cidade({PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem, false, false},
                           TProvedorGinfes::TFamilia::FgMaiss);
    Instalacao::GravaConfig(QStringLiteral("NFSe/FgMaiss/Host"), cidade.Host());
    Instalacao::GravaConfig(QStringLiteral("NFSe/FgMaiss/HostEnvio"), cidade.Host());
    Instalacao::GravaConfig(QStringLiteral("NFe/CertificadosConfiaveis"), PkiFiscal().caPem);
    Instalacao::GravaConfig(QStringLiteral("NFSe/TempoLimite"), 1500);
    int rps[2];
    for (int& k : rps) {
        auto p = novaPrep();
        k = RpsSalvo(*p);
        ASSERT_TRUE(p->Numera());
    }
    ASSERT_NE(rps[0], rps[1]);
    cidade.PerdeRespostas(1);
    QStringList ditas[2];
    const auto erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int e) {
        TMensagensRoteiro m;
        m.respostas = {true}; // over https only "Deseja EMITIR"
        TPrepNFseFGMAISS p(dm, &m);
        p.Modulo().MostraRetorno = [](const QString&, const QStringList&) {};
        p.MenuImpressao = [] {};
        p.Carrega(rps[e]);
        p.Emitir();
        ditas[e] = m.Textos();
    });
    for (const std::string& e : erros)
        EXPECT_EQ(e, "");
    const auto tomado = [&](int k) {
        for (const TProvedorGinfes::Lote& l : cidade.Aceitos())
            if (l.rps.value(0).numero == Rps(k).value("CM_NUM_RPS").toString().trimmed().toLatin1())
                return true;
        return false;
    };
    int enviados = 0;
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const QString situ = Rps(rps[i]).value("CM_STA_TUS").toString().trimmed();
        const QString texto = ditas[i].join('\n');
        if (tomado(rps[i]))
            EXPECT_NE(situ, "PREPARADA") << texto.toStdString();
        EXPECT_EQ(texto.contains(DesfechoEnvioNFSe::kSemResposta), situ == "ENVIADO") << texto.toStdString();
        if (situ != "ENVIADO")
            continue;
        ++enviados;
        EXPECT_FALSE(texto.contains(QString::fromUtf8("Verifique o preenchimento"))) << texto.toStdString();
        auto p = novaPrep();
        p->Carrega(rps[i]);
        const QString antes = Rps(rps[i]).value("CM_DISCR_SV").toString();
        banco.msg.ditas.clear();
        p->Altera(QStringLiteral("CM_DISCR_SV"), QStringLiteral("ALTERADO"));
        EXPECT_FALSE(p->Salva());
        EXPECT_EQ(Rps(rps[i]).value("CM_DISCR_SV").toString(), antes);
        EXPECT_TRUE(Textos(banco.msg).contains(DesfechoEnvioNFSe::kNaoAltera)) << Textos(banco.msg).join('|').toStdString();
        if (!tomado(rps[i]))
            continue;
        const int lotes = cidade.Aceitos().size();
        emite(*p, {});
        EXPECT_EQ(Rps(rps[i]).value("CM_STA_TUS").toString().trimmed(), "EMITIDO") << Textos(banco.msg).join('|').toStdString();
        EXPECT_EQ(cidade.Aceitos().size(), lotes);
    }
    EXPECT_GE(enviados, 1);
    EXPECT_TRUE(cidade.Recusados().isEmpty());
}

// The federal withholdings only from a taker that withholds (a person withholds none), and no PIS
// nor COFINS from their extinction (2027), whatever the settings.
TEST_F(FgMaiss_, RetencoesSoDeQuemRetemESemPisCofinsDesdeAExtincao)
{
    if (!RelogioDoProcesso::TesteEm(EmSaoPaulo(2027, 1, 4, 10, 0)))
        return;
    banco.Sql(QStringLiteral("UPDATE TAB_CFG_NFSE_FGMAISS SET CM_ALQ_CSLL = 1"));
    {
        auto prep = novaPrep();
        const QVariantMap r = Rps(RpsSalvo(*prep));
        EXPECT_DOUBLE_EQ(r.value("CM_VAL_PIS").toDouble(), 0.0);
        EXPECT_DOUBLE_EQ(r.value("CM_VAL_COFINS").toDouble(), 0.0);
        EXPECT_DOUBLE_EQ(r.value("CM_VAL_CSLL").toDouble(), 9.50);
        banco.Sql(QStringLiteral("DELETE FROM TAB_RPS_FGMAISS"));
    }
    banco.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '529.982.247-25'"));
    auto prep = novaPrep();
    const QVariantMap r = Rps(RpsSalvo(*prep));
    EXPECT_DOUBLE_EQ(r.value("CM_VAL_CSLL").toDouble(), 0.0);
}
