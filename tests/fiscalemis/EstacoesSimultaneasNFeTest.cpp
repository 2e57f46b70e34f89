// Several stations press "Transmitir" at the same moment on one authority that serves one
// connection at a time and holds some replies until the client gives up (deciding, or not, on
// what it got): the authority is busy, as a shop's network at the end of the day. Each station is
// a process of its own with its own database and document. Whatever the timing, every press must
// leave what the authority holds: a lost reply "EV", locked, told so; a request that never left
// "PR", told so, nothing to correct; and after the consult every document the authority
// authorised is "AT" with the very document it authorised, never "AT" over other data.
#include "EnvioNFeTeste.h"

#include "core/Utf8.h"
#include "dfe/componente/Configuracoes.h"
#include "dfe/nfe/ZvNFe.h"
#include "fiscal/nfe/controle/ConsultasCtrNF.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/TransmissaoNFe.h"
#include "support/FixturaEmissao.h"
#include "support/ListaCtrNFTeste.h"
#include "support/PkiFiscal.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPrintPreviewDialog>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <iostream>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace EnvioNFeTeste;

namespace {

const char* kPortaEstacoes = "QUELLOX_ESTACOES_PORTA";
const char* kPastaEstacoes = "QUELLOX_ESTACOES_PASTA";
const char* kNumeroEstacao = "QUELLOX_ESTACOES_N";
const int kRodadasEstacoes = 2;

// Waits for a file another process writes; false after two minutes (a station that hung).
bool esperaArquivoEstacoes(const QString& caminho)
{
    for (int i = 0; i < 6000; ++i) {
        if (QFile::exists(caminho))
            return true;
        QThread::msleep(20);
    }
    return false;
}

void gravaJsonEstacoes(const QString& caminho, const QJsonObject& o)
{
    QFile f(caminho + QStringLiteral(".tmp"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(o).toJson());
    f.close();
    ASSERT_TRUE(QFile::rename(caminho + QStringLiteral(".tmp"), caminho));
}

QJsonObject leJsonEstacoes(const QString& caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

// Runs acao closing the DANFE preview it may open, as a user who looked at it (an authorised
// press opens one, the others none).
void fechaPreviasEstacoes(const std::function<void()>& acao)
{
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [] {
        if (auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget()))
            dlg->reject();
    });
    timer.start();
    acao();
}

bool algumContem(const QJsonArray& textos, const QString& trecho)
{
    for (const QJsonValue& v : textos)
        if (v.toString().contains(trecho))
            return true;
    return false;
}

// One station: its own database and document, the authority of the process that started it.
class EstacaoNFe : public TEmissaoNFeTeste {
protected:
    QString status(int iCod)
    {
        return banco.Valor(s("SELECT CM_STA_TUS FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?"), {iCod}).toString().trimmed();
    }
    QJsonArray textos()
    {
        QJsonArray a;
        for (const QString& t : banco.msg.Textos() + msg.Textos())
            a.append(t);
        banco.msg.ditas.clear();
        msg.ditas.clear();
        return a;
    }
    // "Transmitir" in the preparation, the send's question answered yes.
    void transmite(int iCod)
    {
        TPrepNFe prep(*banco.dm);
        ASSERT_TRUE(prep.Abre(iCod));
        TFrmNovoModuloNFE& m = Modulo();
        // Each station gives up after its own wait: those queued behind a held request reach the
        // authority when it lets go, some in time and some not.
        m.ZvNFe1().Configuracoes().WebServices().SetTimeOut(iEspera);
        m.ZvNFe1().Configuracoes().WebServices().SetTempoResposta(iEspera);
        TTransmissaoNFe t(prep, m);
        t.PreValida = [] { return true; };
        t.ComparaTotais = [] { return true; };
        t.iEsperaLote = 0;
        // A prepared document asks whether to send; any other question (print, e-mail) is "No".
        if (status(iCod) == s("PR"))
            banco.msg.respostas = {true};
        else
            banco.msg.respostas.clear();
        fechaPreviasEstacoes([&t] { t.Transmitir(false); });
        bNaoSaiu = m.bNaoSaiu;
        bSemResposta = m.bEnviadaSemResposta;
    }
    bool bNaoSaiu = false, bSemResposta = false;
    int iEspera = 5000;
};

} // namespace

// Started by the test below, never on its own: one station's press, its edit, its consult.
TEST_F(EstacaoNFe, DISABLED_PressionaTransmitir)
{
    const QString pasta = qEnvironmentVariable(kPastaEstacoes);
    const int n = qEnvironmentVariableIntValue(kNumeroEstacao);
    ASSERT_FALSE(pasta.isEmpty());
    FixturaEmissao::Prepara(*banco.dm, quint16(qEnvironmentVariableIntValue(kPortaEstacoes)));
    const TNotaPreparada nota = NotaPreparada(*banco.dm, 1, 700 + n);
    iEspera = 2000 + 1500 * n;
    const QDir d(pasta);

    gravaJsonEstacoes(d.filePath(QStringLiteral("pronta-%1").arg(n)), {});
    // Two rounds of presses at once, the second on what the first left prepared.
    for (int r = 0; r < kRodadasEstacoes; ++r) {
        ASSERT_TRUE(esperaArquivoEstacoes(d.filePath(QStringLiteral("vai-%1").arg(r))));
        QJsonObject envio;
        envio[s("pressionou")] = status(nota.iCodDanfe) == s("PR");
        if (envio[s("pressionou")].toBool()) {
            transmite(nota.iCodDanfe);
            envio[s("naoSaiu")] = bNaoSaiu;
            envio[s("semResposta")] = bSemResposta;
            envio[s("textos")] = textos();
            // The user tries to change it, as the message of old asked.
            TPrepNFe prep(*banco.dm);
            ASSERT_TRUE(prep.Abre(nota.iCodDanfe));
            envio[s("podeEditar")] = prep.PodeEditar();
            textos();
        }
        envio[s("status")] = status(nota.iCodDanfe);
        envio[s("chave")] =
            banco.Valor(s("SELECT CM_CHA_VE_NFE FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {nota.iCodDanfe}).toString().trimmed();
        gravaJsonEstacoes(d.filePath(QStringLiteral("envio-%1-%2").arg(r).arg(n)), envio);
    }

    // Once every station pressed (nothing held any more): the situation settled, by the
    // preparation's press on even stations, by the control list's "Consultar na Fazenda" on odd
    // ones (a document it does not find goes again, those very bytes, on the user's word).
    ASSERT_TRUE(esperaArquivoEstacoes(d.filePath(QStringLiteral("consulta"))));
    const QString antes = status(nota.iCodDanfe);
    if (antes != s("AT")) {
        if (n % 2 == 0 || antes != s("EV")) {
            transmite(nota.iCodDanfe);
        } else {
            TFrmNovoModuloNFE& m = Modulo();
            TListaCtrNFTeste lista(*banco.dm, msg);
            lista.iAtual = nota.iCodDanfe;
            lista.modulo = &m;
            TConsultasCtrNF consultas(lista);
            consultas.iEsperaAutorizada = 0;
            consultas.ImprimeDanfe = [] {};
            consultas.EnviaEmailDestinatario = [] {};
            msg.respostas = {true, false};
            consultas.BtnConsultaFazendaClick();
        }
    }
    QJsonObject fim;
    fim[s("status")] = status(nota.iCodDanfe);
    fim[s("xml")] = QString::fromUtf8(
        banco.Valor(s("SELECT CM_XML_ENTRG FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"), {nota.iCodDanfe}).toByteArray());
    fim[s("textos")] = textos();
    gravaJsonEstacoes(d.filePath(QStringLiteral("fim-%1").arg(n)), fim);
}

TEST(EstacoesSimultaneasNFe, RespostaPerdidaDeixaEnviadaEAConsultaSoRegistraOQueFoiAutorizado)
{
    TAutoridadeNFe autoridade;
    // The first requests to come are held: the first one in always is (the others queue behind
    // it); the authority decides on some of what it held, not on others.
    const bool guarda[] = {true, false, true, true, false, true};
    for (bool g : guarda) {
        TAutoridadeNFe::Roteiro r;
        r.bSegura = true;
        r.bGuarda = g;
        autoridade.Proxima(r);
    }
    const int nEstacoes = 8;
    // The stations trust and present the certificates of this process's PKI.
    const TPkiFiscal& pki = PkiFiscal();
    if (!QFile::exists(pki.pasta + QStringLiteral("/senha"))) {
        QFile f(pki.pasta + QStringLiteral("/senha"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pki.senha);
    }
    QTemporaryDir pasta;
    const QDir d(pasta.path());
    std::vector<std::unique_ptr<QProcess>> estacoes;
    for (int i = 0; i < nEstacoes; ++i) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        amb.insert(QString::fromLatin1(kPortaEstacoes), QString::number(autoridade.Porta()));
        amb.insert(QString::fromLatin1(kPastaEstacoes), pasta.path());
        amb.insert(QString::fromLatin1(kNumeroEstacao), QString::number(i));
        amb.insert(QStringLiteral("QUELLOX_PKI_FISCAL"), pki.pasta);
        p->setProcessEnvironment(amb);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->setStandardOutputFile(d.filePath(QStringLiteral("saida-%1").arg(i)));
        p->start(QCoreApplication::applicationFilePath(),
                 {s("--gtest_also_run_disabled_tests"), s("--gtest_filter=EstacaoNFe.DISABLED_PressionaTransmitir")});
        ASSERT_TRUE(p->waitForStarted());
        estacoes.push_back(std::move(p));
    }
    const auto saida = [&d](int i) {
        QFile f(d.filePath(QStringLiteral("saida-%1").arg(i)));
        return f.open(QIODevice::ReadOnly) ? f.readAll().right(3000).toStdString() : std::string();
    };
    for (int i = 0; i < nEstacoes; ++i)
        ASSERT_TRUE(esperaArquivoEstacoes(d.filePath(QStringLiteral("pronta-%1").arg(i)))) << saida(i);
    int nPressoes = 0, nPerdidas = 0, nEV = 0, nNaoSairam = 0, nEdicoesRecusadas = 0, nAutorizadasNoEnvio = 0;
    for (int r = 0; r < kRodadasEstacoes; ++r) {
        gravaJsonEstacoes(d.filePath(QStringLiteral("vai-%1").arg(r)), {});
        for (int i = 0; i < nEstacoes; ++i)
            ASSERT_TRUE(esperaArquivoEstacoes(d.filePath(QStringLiteral("envio-%1-%2").arg(r).arg(i)))) << saida(i);
        // What the presses brought to the authority so far.
        const QList<TAutoridadeNFe::Nota> recebidas = autoridade.Recebidas();
        for (int i = 0; i < nEstacoes; ++i) {
            SCOPED_TRACE(QStringLiteral("round %1 station %2").arg(r).arg(i).toStdString());
            const QJsonObject envio = leJsonEstacoes(d.filePath(QStringLiteral("envio-%1-%2").arg(r).arg(i)));
            if (!envio[s("pressionou")].toBool())
                continue;
            ++nPressoes;
            const QByteArray chave = envio[s("chave")].toString().toLatin1();
            const QString st = envio[s("status")].toString();
            const QJsonArray textos = envio[s("textos")].toArray();
            const QString lidos = QJsonDocument(textos).toJson();
            bool bRecebida = false;
            for (const TAutoridadeNFe::Nota& n : recebidas)
                bRecebida = bRecebida || n.chave == chave;
            // Nothing was refused: nothing is the user's to correct.
            EXPECT_FALSE(algumContem(textos, s("Faça as correções"))) << lidos.toStdString();
            if (st == s("AT")) {
                ++nAutorizadasNoEnvio;
                EXPECT_EQ(autoridade.DaChave(chave).cStat, 100);
            } else if (st == s("EV")) {
                ++nEV;
                if (bRecebida)
                    ++nPerdidas;
                EXPECT_TRUE(envio[s("semResposta")].toBool());
                EXPECT_TRUE(algumContem(textos, s("A NF-e foi enviada à SEFAZ, mas a resposta não chegou"))) << lidos.toStdString();
                EXPECT_FALSE(envio[s("podeEditar")].toBool());
            } else {
                // Back to prepared only when provably never out: the authority holds nothing of it.
                EXPECT_EQ(st, s("PR"));
                ++nNaoSairam;
                EXPECT_FALSE(bRecebida) << "the authority got a document the station holds as prepared";
                EXPECT_TRUE(envio[s("naoSaiu")].toBool());
                EXPECT_TRUE(algumContem(textos, s("a NF-e não foi enviada e continua como PREPARADA"))) << lidos.toStdString();
                EXPECT_FALSE(algumContem(textos, s("continua como ENVIADA"))) << lidos.toStdString();
                EXPECT_FALSE(algumContem(textos, s("Couldn't"))) << lidos.toStdString();
                EXPECT_TRUE(envio[s("podeEditar")].toBool());
            }
            if (!envio[s("podeEditar")].toBool())
                ++nEdicoesRecusadas;
        }
    }
    // The consults with nothing held any more.
    autoridade.DescartaRoteiros();
    gravaJsonEstacoes(d.filePath(QStringLiteral("consulta")), {});
    for (int i = 0; i < nEstacoes; ++i) {
        ASSERT_TRUE(estacoes[size_t(i)]->waitForFinished(240000)) << saida(i);
        EXPECT_EQ(estacoes[size_t(i)]->exitCode(), 0) << saida(i);
    }

    int nConsultasRegistradas = 0;
    for (int i = 0; i < nEstacoes; ++i) {
        SCOPED_TRACE(i);
        const QJsonObject envio = leJsonEstacoes(d.filePath(QStringLiteral("envio-%1-%2").arg(kRodadasEstacoes - 1).arg(i)));
        const QJsonObject fim = leJsonEstacoes(d.filePath(QStringLiteral("fim-%1").arg(i)));
        ASSERT_FALSE(fim.isEmpty()) << saida(i);
        const QByteArray chave = envio[s("chave")].toString().toLatin1();
        // After the consult: "AT" exactly when the authority authorised that key, with the very
        // document it authorised.
        const TAutoridadeNFe::Nota decidida = autoridade.DaChave(chave);
        const QByteArray xml = fim[s("xml")].toString().toUtf8();
        if (decidida.cStat == 100) {
            EXPECT_EQ(fim[s("status")].toString(), s("AT")) << QJsonDocument(fim[s("textos")].toArray()).toJson().toStdString();
            EXPECT_EQ(ElementoNFe(xml), decidida.xml);
            EXPECT_EQ(TServidorSoap::Elemento(xml, "DigestValue"), decidida.digVal);
            EXPECT_TRUE(xml.contains("<protNFe"));
            if (envio[s("status")].toString() != s("AT") && fim[s("status")].toString() == s("AT"))
                ++nConsultasRegistradas;
        } else {
            EXPECT_NE(fim[s("status")].toString(), s("AT"));
        }
    }
    // The first request in is always held with the document kept: at least that reply is lost.
    EXPECT_GE(nPerdidas, 1);
    std::cout << "[ estacoes ] presses " << nPressoes << ", authorised at the press " << nAutorizadasNoEnvio
              << ", lost replies (request received) " << nPerdidas << ", EV " << nEV << ", never left (PR) " << nNaoSairam
              << ", edits refused " << nEdicoesRecusadas << ", consults recorded AT " << nConsultasRegistradas << std::endl;
}
