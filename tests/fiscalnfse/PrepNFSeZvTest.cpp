// An order's services issued as an NFS-e in a Ginfes city (Fortaleza) against the loopback
// provider, which demands the company's test certificate: "PREPARAR NFS-e" makes the RPS,
// "Emitir" numbers it, sends it, counts down and consults the batch until the note is "EM" with
// the order's CM_NUM_NF filled; what is refused before any number is taken; two stations at once.
#include "core/Instalacao.h"
#include "database/Sql.h"
#include "database/UnitOfWork.h"
#include "fiscal/comum/CertificadosNFe.h"
#include "fiscal/nfse/FrmPrepNFSeZv.h"
#include "fiscal/nfse/JanelasNFSeZv.h"
#include "fiscal/nfse/ModuloNFSe.h"
#include "fiscal/nfse/NumeracaoLoteNFSe.h"
#include "fiscal/nfse/PrepNFSeZv.h"
#include "support/Ambiente.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaNFe.h"
#include "support/PkiFiscal.h"
#include "support/RespostasGinfes.h"
#include "support/ServidorSoap.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>

#include <mutex>

using namespace RespostasGinfes;

namespace {

// The operations' boxes and waits as a test sees them: recorded, never slept.
class TJanelasTeste : public IJanelasNFSeZv {
public:
    QStringList progresso;
    QList<TRetornoNFSeZv> retornos;
    int esperas = 0;
    QList<QUrl> abertos;
    std::function<void(int)> aoEsperar; // runs at each wait, with its count

    void Progresso(const QString& sTexto) override { progresso << sTexto; }
    void FimProgresso() override {}
    void Retorno(const TRetornoNFSeZv& r) override { retornos << r; }
    void Espera(int ms) override
    {
        EXPECT_EQ(ms, 1000);
        ++esperas;
        if (aoEsperar)
            aoEsperar(esperas);
    }
    bool AbreNavegador(const QUrl& u) override
    {
        abertos << u;
        return true;
    }
};

constexpr int kOrdem = 10;
constexpr int kOrdem2 = 11;

class PrepNFSeZvGinfes : public ::testing::Test {
protected:
    PrepNFSeZvGinfes() : servidor({PkiFiscal().servidorPem, PkiFiscal().servidorChave, PkiFiscal().caPem})
    {
        servidor.Responde(kCaminho, [this](const TServidorSoap::Pedido& p) { return responde(p); });
        TDMPrincipal& dm = *banco.dm;
        FixturaNFe::BaseOrdem(dm);
        banco.Sql(QStringLiteral("UPDATE TAB_CAD_AUT SET CM_COD_MUN = '2304400', CM_CID = 'Fortaleza', CM_UF = 'CE', "
                                 "CM_INS_MUN = '24680'"));
        banco.Sql(QStringLiteral("UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '45.678.901/0001-75', CM_END_CLI = 'RUA VERGUEIRO', "
                                 "CM_NUM_END = '100', CM_BAI_CLI = 'LIBERDADE', CM_CEP_CLI = '01504001', "
                                 "CM_COD_MUN = '3550308', CM_CID_CLI = 'São Paulo' WHERE CM_COD_CLI = ?"),
                  {FixturaNFe::kClienteOrdem});
        for (int os : {kOrdem, kOrdem2}) {
            FixturaNFe::Ordem(dm, os);
            FixturaNFe::ServicoOrdem(dm, os * 10 + 1, os, FixturaNFe::kServicoOrdem, QStringLiteral("ALN"), 2, 75, 150);
            FixturaNFe::ServicoOrdem(dm, os * 10 + 2, os, FixturaNFe::kServicoOrdem, QStringLiteral("BAL"), 1, 50, 40);
            FixturaNFe::FechaOrdem(dm, os, 0);
        }
        // The settings: the company's certificate, series A1, ISS 5 %, homologation.
        banco.Sql(QStringLiteral("INSERT INTO TAB_CFG_NFSE_ZV (CM_COD_CFG_ZV, CM_NUM_SERIE, CM_SENHA_CERT, CM_AMB_ENT, CM_SER_IE, "
                                 "CM_TIP_RPS, CM_NAT_OPE, CM_REG_ESP, CM_REG_TRIB, CM_OPC_SIMPLES, CM_INC_ENT_CULT, "
                                 "CM_ITEM_LIST_SV, CM_ISS_RET, CM_ALQ_ISS, CM_ALQ_PIS, CM_TIP_DES_SV, CM_ZERA_VAL_ISS, "
                                 "CM_COD_MUN, CM_NUM_RPS_ATU) VALUES (1, ?, ?, 'T', 'A1', '1', '1', '2', '0', '2', '2', '1401', "
                                 "'2', 5, 0.65, 'I', 'N', '2304400', 0)"),
                  {FixturaEmissao::SerieCertificado(), Instalacao::Cifra(QString::fromUtf8(PkiFiscal().senha))});
        const QString cert = QDir(CertificadosNFe::PastaCertificados()).filePath(QStringLiteral("empresa.pfx"));
        QDir().mkpath(QFileInfo(cert).absolutePath());
        QFile f(cert);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(PkiFiscal().clienteEmpresaPfx);
        f.close();
        Instalacao::GravaConfig(QStringLiteral("NFe/CertificadosConfiaveis"), PkiFiscal().caPem);
        // The city's provider file with its addresses on the loopback server, in the
        // installation's NFSE folder.
        QFile origem(QStringLiteral(":/nfse/ISSFortaleza.ini"));
        EXPECT_TRUE(origem.open(QIODevice::ReadOnly));
        QString ini = QString::fromLatin1(origem.readAll());
        ini.replace(QRegularExpression(QStringLiteral("(RecepcaoLoteRPS=)[^\r\n]*")),
                    QStringLiteral("\\1") + servidor.Endereco(kCaminho));
        banco.inst.Escreve(QStringLiteral("NFSE/ISSFortaleza.ini"), ini.toLatin1());

        Fila("RecepcionarLoteRpsV3", {Ginfes("RecepcionarLoteRpsV3", EnvioAceito())});
        Fila("ConsultarLoteRpsV3", {Ginfes("ConsultarLoteRpsV3", LoteConsultado(NotaEmitida("89", "A1", "1")))});
    }

    void Fila(const QByteArray& operacao, const QList<TServidorSoap::Resposta>& respostas)
    {
        std::lock_guard<std::mutex> t(m_trava);
        m_filas[operacao] = respostas;
    }
    int Pedidos(const QByteArray& operacao)
    {
        int n = 0;
        for (const TServidorSoap::Pedido& p : servidor.Pedidos())
            n += OperacaoDe(p.corpo) == operacao ? 1 : 0;
        return n;
    }
    QByteArray DadosDoEnvio(int i = 0)
    {
        int n = 0;
        for (const TServidorSoap::Pedido& p : servidor.Pedidos())
            if (OperacaoDe(p.corpo) == "RecepcionarLoteRpsV3" && n++ == i)
                return DadosDe(p.corpo);
        return {};
    }
    QVariantMap Rps(int os)
    {
        return banco.Linha(QStringLiteral("SELECT * FROM TAB_RPS_ZV WHERE CM_COD_OS = ?"), {os});
    }
    int NumRpsAtu() { return banco.Valor(QStringLiteral("SELECT CM_NUM_RPS_ATU FROM TAB_CFG_NFSE_ZV")).toInt(); }

    TTesteBanco banco;
    TServidorSoap servidor;
    TJanelasTeste janelas;

private:
    TServidorSoap::Resposta responde(const TServidorSoap::Pedido& p)
    {
        std::lock_guard<std::mutex> t(m_trava);
        const QByteArray op = OperacaoDe(p.corpo);
        QList<TServidorSoap::Resposta>& fila = m_filas[op];
        if (fila.isEmpty())
            return {500, "<html><body>Sem resposta gravada para " + op + "</body></html>", "text/html"};
        return fila.size() > 1 ? fila.takeFirst() : fila.first();
    }
    std::mutex m_trava;
    QHash<QByteArray, QList<TServidorSoap::Resposta>> m_filas;
};

QStringList textos(const TMensagensRoteiro& m)
{
    QStringList r;
    for (const auto& d : m.ditas)
        r << d.texto;
    return r;
}

} // namespace

// The whole road through the window, offscreen: the RPS made from the order, "Emitir", the
// countdown, the batch consult, "EM" and the order's note number.
TEST_F(PrepNFSeZvGinfes, EmitirPelaJanelaAteEmitida)
{
    TFrmPrepNFSeZv janela(*banco.dm, nullptr, &janelas);
    ASSERT_TRUE(janela.AbreOrdem(kOrdem));
    janela.show();
    QVariantMap rps = Rps(kOrdem);
    EXPECT_EQ(rps.value("CM_SITU_RPS").toString(), "PR");
    EXPECT_EQ(janela.EdtSituacao->text(), "PREPARADO");
    EXPECT_DOUBLE_EQ(rps.value("CM_VAL_SV").toDouble(), 200.0);
    EXPECT_DOUBLE_EQ(rps.value("CM_VAL_DES_INCOND").toDouble(), 10.0); // the line discount of "BAL"
    EXPECT_DOUBLE_EQ(rps.value("CM_VAL_ISS").toDouble(), 10.0);         // 5 % of the base, before the discount
    EXPECT_DOUBLE_EQ(rps.value("CM_VAL_PIS").toDouble(), 1.3);
    EXPECT_TRUE(rps.value("CM_DISCR_SV").toString().startsWith(QString::fromUtf8("REFERENTE AOS SERVIÇOS DA OS DE NUMERO: 10.")));
    EXPECT_TRUE(rps.value("CM_NUM_RPS").toString().isEmpty());
    EXPECT_FALSE(janela.BtnSalvar->isEnabled());

    banco.msg.respostas = {true}; // "Deseja EMITIR essa NFS-e agora?"; then No to the print
    janela.cxButton4->click();

    rps = Rps(kOrdem);
    EXPECT_EQ(rps.value("CM_SITU_RPS").toString(), "EM") << textos(banco.msg).join('\n').toStdString();
    EXPECT_EQ(rps.value("CM_NUM_RPS").toString(), "1");
    const QDate hoje = banco.dm->DataServidor();
    EXPECT_EQ(rps.value("CM_NUM_LOTE").toString(), QString::number(NumeracaoLoteNFSe::PrimeiroDoDia(hoje)));
    EXPECT_EQ(rps.value("CM_NUM_PROT").toString(), "2026000123");
    EXPECT_EQ(rps.value("CM_NUM_NFSE").toString(), "89");
    EXPECT_TRUE(rps.value("CM_XML").toByteArray().contains("Oficina &amp; Filhos"));
    EXPECT_FALSE(rps.value("CM_DESC_IMP").toString().isEmpty());
    EXPECT_TRUE(rps.value("CM_ENV_EST").isNull());
    EXPECT_EQ(banco.Valor(QStringLiteral("SELECT CM_NUM_NF FROM TAB_CAD_OS WHERE CM_COD_OS = ?"), {kOrdem}).toString(), "89");
    EXPECT_EQ(NumRpsAtu(), 1);
    EXPECT_EQ(janela.EdtSituacao->text(), "EMITIDO");

    // The boxes: sending, waiting, the 26 seconds from 25 down to 0, the consult's title and rows.
    EXPECT_EQ(janelas.progresso.first(), "ENVIANDO LOTE RPS");
    const int aguardando = janelas.progresso.indexOf("AGUARDANDO PROCESSAMENTO");
    ASSERT_GE(aguardando, 0);
    EXPECT_EQ(janelas.progresso.mid(aguardando + 1, 26).first(), "PROCESSANDO (25)");
    EXPECT_EQ(janelas.progresso.mid(aguardando + 1, 26).last(), "PROCESSANDO (0)");
    EXPECT_EQ(janelas.esperas, 26);
    ASSERT_EQ(janelas.retornos.size(), 1);
    EXPECT_EQ(janelas.retornos[0].sTitulo, "CONSULTA DE LOTE: NFS-e");
    EXPECT_TRUE(janelas.retornos[0].paineis.contains(QString::fromUtf8("Número da NFS-e: 89")));
    EXPECT_TRUE(janelas.retornos[0].paineis.contains(QString::fromUtf8("Situação: EMITIDA")));

    // What went to the city: RPS 1 of series A1 for the taker, the batch number of the day.
    const QByteArray envio = DadosDoEnvio();
    EXPECT_TRUE(envio.contains("<ns4:Numero>1</ns4:Numero>") || envio.contains(":Numero>1</")) << envio.toStdString();
    EXPECT_TRUE(envio.contains("45678901000175"));
    EXPECT_TRUE(envio.contains("14.01"));
    EXPECT_TRUE(envio.contains(QByteArray::number(NumeracaoLoteNFSe::PrimeiroDoDia(hoje))));
    EXPECT_EQ(Pedidos("RecepcionarLoteRpsV3"), 1);

    // Issued: "Emitir" again sends nothing more, and "Imprimir" is allowed.
    janela.cxButton4->click();
    EXPECT_EQ(Pedidos("RecepcionarLoteRpsV3"), 1);
    EXPECT_EQ(NumRpsAtu(), 1);
}

// What stops "Emitir" before any number is taken: each with its Portuguese message, the settings'
// counter and the RPS untouched, nothing sent.
TEST_F(PrepNFSeZvGinfes, RecusasAntesDeNumerar)
{
    struct TCaso {
        const char* nome;
        const char* sql;
        QList<bool> respostas;
        const char* mensagem;
    } casos[] = {
        {"sem certificado", "UPDATE TAB_CFG_NFSE_ZV SET CM_NUM_SERIE = NULL", {}, "certificado digital não foi selecionado"},
        {"tomador sem documento", "UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = NULL", {true}, "- CNPJ/CPF"},
        {"tomador com documento errado", "UPDATE TAB_CAD_CLI SET CM_CNPJ_CLI = '45.678.901/0001-76'", {true},
         "O CPF/CNPJ informado está incorreto."},
        {"CNPJ da empresa errado", "UPDATE TAB_CAD_AUT SET CM_CNPJ = '11.222.333/0001-82'", {false},
         "O CNPJ informado está incorreto. Deseja corrigir agora?"},
        {"ordem sem serviços", "UPDATE TAB_RPS_ZV SET CM_VAL_SV = 0, CM_DISCR_SV = ''", {true}, "não tem serviços"},
    };
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        TUnitOfWork desfaz(banco.dm->DBAUTO()); // each case on the same rows
        TPrepNFSeZv prep(*banco.dm, janelas);
        ASSERT_TRUE(prep.PreparaOrdem(kOrdem));
        ASSERT_GT(prep.Abre(), 0);
        banco.Sql(QString::fromUtf8(c.sql));
        prep.CarregaModuloNFSE();
        prep.Carrega(prep.CodRps());
        banco.msg.ditas.clear();
        banco.msg.respostas = c.respostas;
        prep.Emitir();
        EXPECT_TRUE(textos(banco.msg).join('\n').contains(QString::fromUtf8(c.mensagem)))
            << textos(banco.msg).join('\n').toStdString();
        EXPECT_EQ(NumRpsAtu(), 0);
        EXPECT_TRUE(Rps(kOrdem).value("CM_NUM_RPS").toString().isEmpty());
        EXPECT_EQ(Rps(kOrdem).value("CM_SITU_RPS").toString(), "PR");
        EXPECT_EQ(Pedidos("RecepcionarLoteRpsV3"), 0);
    }
}

// Two stations pressing "Emitir" at once: for two orders, two RPS and batch numbers; for one
// order, one RPS sent once.
TEST_F(PrepNFSeZvGinfes, DuasEstacoesAoMesmoTempo)
{
    struct TCaso {
        const char* nome;
        int ordens[2];
    } casos[] = {{"duas ordens", {kOrdem, kOrdem2}}, {"uma ordem", {kOrdem, kOrdem}}};
    for (const TCaso& c : casos) {
        SCOPED_TRACE(c.nome);
        banco.Sql(QStringLiteral("DELETE FROM TAB_RPS_ZV"));
        banco.Sql(QStringLiteral("UPDATE TAB_CFG_NFSE_ZV SET CM_NUM_RPS_ATU = 0"));
        const int antes = Pedidos("RecepcionarLoteRpsV3");
        std::mutex guarda;
        QStringList ditas;
        const std::vector<std::string> erros = EstacoesJuntas(2, [&](TDMPrincipal& dm, int estacao) {
            dm.sNomePC = QStringLiteral("ESTACAO%1").arg(estacao);
            TJanelasTeste j;
            TMensagensRoteiro m;
            m.respostas = {true};
            TPrepNFSeZv prep(dm, j, &m);
            if (!prep.PreparaOrdem(c.ordens[estacao]) || prep.Abre() <= 0)
                throw std::runtime_error("no RPS");
            prep.CarregaModuloNFSE();
            prep.Emitir();
            const std::lock_guard<std::mutex> g(guarda);
            ditas << textos(m);
        });
        for (const std::string& e : erros)
            EXPECT_EQ(e, "");
        const bool duas = c.ordens[0] != c.ordens[1];
        EXPECT_EQ(Pedidos("RecepcionarLoteRpsV3") - antes, duas ? 2 : 1) << ditas.join('\n').toStdString();
        EXPECT_EQ(banco.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_RPS_ZV")).toInt(), duas ? 2 : 1);
        EXPECT_EQ(banco.Valor(QStringLiteral("SELECT COUNT(DISTINCT CM_NUM_RPS) FROM TAB_RPS_ZV")).toInt(), duas ? 2 : 1);
        EXPECT_EQ(banco.Valor(QStringLiteral("SELECT COUNT(DISTINCT CM_NUM_LOTE) FROM TAB_RPS_ZV")).toInt(), duas ? 2 : 1);
        EXPECT_EQ(NumRpsAtu(), duas ? 2 : 1);
    }
}
