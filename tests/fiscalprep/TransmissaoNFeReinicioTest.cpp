// "Transmitir" on a station of a shop network whose database server goes away as the
// authority's verdict is stored: a real server on loopback, the station attached through a relay,
// the loopback authority. The commit that stores the signed document with its protocol waits at a
// commit trigger on a row the test holds; the test lets it through, the reply reaches the station
// and its connection goes, and no new attachment passes until the press has ended (the server
// PC away). The authority's verdict is never lost: it is stored whole with the protocol, and the
// press the user repeats once the server is back records the document authorised. The NFC-e's
// press is driven on the same station and server.
#include "context/DMPrincipal.h"
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "database/DriverFirebird.h"
#include "database/FbApi.h"
#include "database/Sql.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/preparacao/GeraNFeOS.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/TransmissaoNFCe.h"
#include "fiscal/nfe/preparacao/TransmissaoNFe.h"
#include "dfe/nfe/NFeRecepcao.h"
#include "dfe/nfe/WebServicesNFe.h"
#include "dfe/nfe/ZvNFe.h"
#include "support/Ambiente.h"
#include "support/AutoridadeNFe.h"
#include "support/FixturaEmissao.h"
#include "support/FixturaNFe.h"
#include "support/PreviaPDF.h"
#include "support/EstacaoNoRelay.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>

namespace {

const char kSenha[] = "Reinicio-NFe1";
constexpr int kOsReinicio = 3301;

class TransmissaoNFeReinicio : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The first commit that stores an nfeProc waits on the row the test holds.
        QStringList ddl = TEstacaoNoRelay::DdlTrava();
        ddl << s("CREATE TRIGGER T_NFE_CONFIRMA ON TRANSACTION COMMIT AS BEGIN "
                 "IF (GEN_ID(G_CHEGOU, 0) = 0 AND EXISTS (SELECT 1 FROM TAB_CAB_DANFE "
                 "WHERE CM_XML_ENTRG CONTAINING '<protNFe')) THEN "
                 "IF (GEN_ID(G_CHEGOU, 1) > 0) THEN UPDATE T_TRAVA SET X = X + 1 WHERE K = 1; END");
        e.emplace(s(kSenha), ddl);
        ASSERT_TRUE(e->Pronta()) << e->Falhas().toStdString();
        dm = &e->Dm();
        FixturaNFe::Base(*dm);
        FixturaEmissao::Prepara(*dm, autoridade.Porta());
        FixturaNFe::ProdutoEmissao(*dm);
        // An NF-e of an order of the SP customer with one part.
        FixturaNFe::Ordem(*dm, kOsReinicio);
        Sql::Consulta(dm->DBAUTO(),
                      s("UPDATE TAB_CAD_OS SET CM_COD_CLI = (SELECT MAX(CM_COD_CLI) FROM TAB_CAD_CLI WHERE CM_CNPJ_CLI = "
                        "'45678901000175') WHERE CM_COD_OS = ?"),
                      {kOsReinicio});
        FixturaNFe::PecaOrdem(*dm, kOsReinicio * 10, kOsReinicio, FixturaNFe::kProdutoCest, s("PF-1"), s("PC"), 2, 45, 90);
        FixturaNFe::FechaOrdem(*dm, kOsReinicio, 0);
        TPrepNFe prep(*dm);
        ASSERT_TRUE(GeraNFeOS(prep, kOsReinicio, false, true, false));
        iCod = prep.iCodDanfeCriada;
        ASSERT_GT(iCod, 0);
    }
    void TearDown() override
    {
        LiberaModuloNFE();
        dm = nullptr;
        e.reset();
    }

    QVariant valor(const QString& sql)
    {
        QVariant v;
        EXPECT_EQ(e->Direto(sql, &v), QString()) << sql.toStdString();
        return v;
    }
    QString ditas() { return (e->Msg().Textos() + msgModulo.Textos()).join(s(" | ")); }
    // The batch row's status and the protocol stored, read straight from the server.
    QString statusGravado()
    {
        return valor(s("SELECT CM_STA_TUS FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = %1").arg(iCod)).toString().trimmed();
    }
    QVariant protocoloGravado() { return valor(s("SELECT CM_PRT_COL FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = %1").arg(iCod)); }
    // The protocol the authority gave the one document it received; empty when it got none or more.
    QString protocoloDaAutoridade() const
    {
        const QList<TAutoridadeNFe::Nota> r = autoridade.Recebidas();
        return r.size() == 1 ? QString::fromLatin1(autoridade.DaChave(r[0].chave).nProt) : QString();
    }

    // "Transmitir" once, the questions answered as given (No once they run out).
    void transmite(const QList<bool>& respostas)
    {
        TFrmNovoModuloNFE& m = CriaModuloNFE(*dm, msgModulo);
        m.ExibeRetorno = [](TFrmMsgRetornoNFE&) {};
        m.bNFCE = bNFCe;
        ASSERT_TRUE(m.CarregarConfiguracoes());
        m.ZvNFe1().WebServices().Retorno().Esperar = [](int) {};
        m.PedeDataHoraNFCE = [] { return QString(); };
        TPrepNFe prep(*dm);
        prep.bNFCe = bNFCe;
        ASSERT_TRUE(prep.Abre(iCod));
        e->Msg().ditas.clear();
        msgModulo.ditas.clear();
        e->Msg().respostas = respostas;
        if (bNFCe) {
            TTransmissaoNFCe t(prep, m);
            t.PreValida = [] { return true; };
            t.ComparaTotais = [] { return true; };
            t.PedeEmail = [](QString&) { return false; };
            t.Nota = [](const QString&, int, bool) { return true; };
            t.Transmitir();
            return;
        }
        TTransmissaoNFe t(prep, m);
        t.PreValida = [] { return true; };
        t.Nota = [](const QString&, int, bool) { return true; };
        t.Transmitir();
    }

    // "Transmitir" whose link to the database drops as the authority takes the document and stays
    // down until the press has ended; the DANFE previewed into sPdf.
    void transmiteSemBanco(const QString& sPdf)
    {
        TAutoridadeNFe::Roteiro r;
        r.aoReceber = [this] { e->Relay().CortaAposRespostaEFecha(); };
        autoridade.Proxima(r);
        ImprimePreviaEmPDF([this] { transmite({true, false}); }, sPdf);
        EXPECT_TRUE(e->Relay().Cortado());
        e->Relay().Reabre();
    }

    // "Transmitir" whose commit held at the trigger is let through, the link cut after its reply
    // and kept down until the press has ended.
    void transmiteCortadaAoConfirmar(const QList<bool>& respostas, const QString& sPdf)
    {
        QString excecao;
        e->TravaNoGatilho(
            [&] {
                ImprimePreviaEmPDF([&] { transmite(respostas); }, sPdf);
                return true;
            },
            TEstacaoNoRelay::TCorte::AposRespostaEFecha, excecao);
        ASSERT_TRUE(e->Pronta()) << e->Falhas().toStdString() << "; " << ditas().toStdString();
        EXPECT_EQ(excecao, QString());
        EXPECT_TRUE(e->Relay().Cortado());
        e->Relay().Reabre();
    }

    std::optional<TEstacaoNoRelay> e;
    TDMPrincipal* dm = nullptr;
    TMensagensRoteiro msgModulo;
    TAutoridadeNFe autoridade;
    int iCod = 0;
    bool bNFCe = false; // the press is the NFC-e window's
};

TEST_F(TransmissaoNFeReinicio, AutorizadaComOServidorForaEGravadaComSeuProtocolo)
{
    // The row held; a helper lets the commit through once it waits at its trigger, the relay
    // cutting the station after the commit's reply and refusing it until the press is over.
    QTemporaryDir pasta;
    transmiteCortadaAoConfirmar({true, false}, pasta.filePath(s("danfe.pdf")));
    if (HasFatalFailure())
        return;

    ASSERT_EQ(autoridade.Recebidas().size(), 1) << ditas().toStdString();
    const QByteArray chave = autoridade.Recebidas()[0].chave;
    const QString nProt = QString::fromLatin1(autoridade.DaChave(chave).nProt);
    ASSERT_FALSE(nProt.isEmpty());
    // The verdict the station got is stored whole with the nfeProc: its protocol is there.
    EXPECT_EQ(valor(s("SELECT CM_PRT_COL FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = %1").arg(iCod)).toString().trimmed(), nProt)
        << ditas().toStdString();
    EXPECT_GE(valor(s("SELECT COUNT(*) FROM TAB_PRT_AUT_NFE WHERE CM_COD_DANFE = %1 AND CM_NUM_PRT = '%2'").arg(iCod).arg(nProt)).toInt(), 1);
    // Nor is the user told that the send failed: the authority authorised it.
    EXPECT_FALSE(ditas().contains(s("Falha ao transmitir NF-e."))) << ditas().toStdString();
    // Recorded in the one unit with the protocol: the batch row is authorised too, and the user
    // is told so, the DANFE left for when the server is back.
    EXPECT_EQ(valor(s("SELECT CM_STA_TUS FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = %1").arg(iCod)).toString().trimmed(), s("AT"))
        << ditas().toStdString();
    EXPECT_TRUE(ditas().contains(s("A NF-e foi autorizada pela SEFAZ e a autorização foi gravada, mas a conexão com o banco "
                                   "de dados foi perdida em seguida.")))
        << ditas().toStdString();

    // The user repeats the press once the server is back: the document is authorised.
    if (valor(s("SELECT CM_STA_TUS FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = %1").arg(iCod)).toString().trimmed() != s("AT"))
        ImprimePreviaEmPDF([this] { transmite({false}); }, pasta.filePath(s("outra.pdf")));
    EXPECT_EQ(valor(s("SELECT CM_STA_TUS FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = %1").arg(iCod)).toString().trimmed(), s("AT"))
        << ditas().toStdString();
    EXPECT_EQ(valor(s("SELECT CM_PRT_COL FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = %1").arg(iCod)).toString().trimmed(), nProt);
    EXPECT_EQ(autoridade.Recebidas().size(), 1);
    EXPECT_FALSE(e->Msg().Textos().contains(
        s("Essa NF-e já foi enviada. Acesse o controle de NF-e para consultar o status e/ou cancelar essa NF-e.")));
}

// The station's link to the database server drops as the authority takes the NF-e, and stays
// down until the press has ended: the authority authorised it, the station could not record
// that. The user is told the connection to the database was lost (never the authority's message
// with "Faça as correções"); the document is sent ("EV"), locked, without a protocol; the press
// repeated once the server is back consults the key and records the authorisation, nothing sent
// twice.
TEST_F(TransmissaoNFeReinicio, ConexaoPerdidaDuranteOEnvioDitaComoTalEAChaveConsultadaDepois)
{
    // The server stays away for the whole wait: a few seconds of it show the same as a minute.
    fb::DefineEsperaServidor(3);
    const auto esperaDeVolta = qScopeGuard([] { fb::DefineEsperaServidor(0); });
    QTemporaryDir pasta;
    transmiteSemBanco(pasta.filePath(s("danfe.pdf")));

    const QString nProt = protocoloDaAutoridade();
    ASSERT_FALSE(nProt.isEmpty()) << ditas().toStdString();
    EXPECT_TRUE(ditas().contains(s("A conexão com o banco de dados foi perdida durante a transmissão da NF-e")))
        << ditas().toStdString();
    EXPECT_TRUE(ditas().contains(s("clique em Transmitir novamente: o sistema consultará a situação dela na SEFAZ pela chave")))
        << ditas().toStdString();
    EXPECT_FALSE(ditas().contains(s("Faça as correções"))) << ditas().toStdString();
    EXPECT_FALSE(ditas().contains(s("MENSAGEM RETORNADA PELO SERVIDOR DA RECEITA"))) << ditas().toStdString();
    EXPECT_EQ(statusGravado(), s("EV"));
    EXPECT_TRUE(protocoloGravado().isNull());

    const int iConsultas = autoridade.Pedidos(s("consultaProtocolo"));
    ImprimePreviaEmPDF([this] { transmite({false}); }, pasta.filePath(s("outra.pdf")));
    EXPECT_EQ(statusGravado(), s("AT")) << ditas().toStdString();
    EXPECT_EQ(protocoloGravado().toString().trimmed(), nProt);
    EXPECT_GE(autoridade.Pedidos(s("consultaProtocolo")), iConsultas + 1);
    EXPECT_EQ(autoridade.Recebidas().size(), 1);
}

// The repeat of a press whose send lost its answer consults the key; the authority says
// authorised, the station records it, and its link to the database drops right after that commit.
// One outcome for the press: the document is authorised and the user is told so, never in the same
// press that it stays sent and cannot be changed, nor that the send failed.
TEST_F(TransmissaoNFeReinicio, ConsultaQueGravaAAutorizacaoEPerdeAConexaoDizUmSoDesfecho)
{
    fb::DefineEsperaServidor(3);
    const auto esperaDeVolta = qScopeGuard([] { fb::DefineEsperaServidor(0); });
    QTemporaryDir pasta;
    transmiteSemBanco(pasta.filePath(s("danfe.pdf")));
    ASSERT_EQ(statusGravado(), s("EV")) << ditas().toStdString();
    const QString nProt = protocoloDaAutoridade();
    ASSERT_FALSE(nProt.isEmpty());
    // From here the hold is at the commit that makes the batch row authorised.
    ASSERT_EQ(e->Direto(s("DROP TRIGGER T_NFE_CONFIRMA")), QString());
    for (const QString& ddl : TEstacaoNoRelay::DdlTravaAoConfirmar(
             s("FOR TAB_LOTE_DANFE AFTER UPDATE AS BEGIN IF (NEW.CM_STA_TUS = 'AT') THEN")).mid(3))
        ASSERT_EQ(e->Direto(ddl), QString()) << ddl.toStdString();
    e->Relay().Rearma();

    transmiteCortadaAoConfirmar({false}, pasta.filePath(s("outra.pdf")));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(statusGravado(), s("AT")) << ditas().toStdString();
    EXPECT_EQ(protocoloGravado().toString().trimmed(), nProt);
    EXPECT_TRUE(ditas().contains(s("A NF-e foi autorizada pela SEFAZ e a autorização foi gravada"))) << ditas().toStdString();
    EXPECT_FALSE(ditas().contains(s("continua como ENVIADA"))) << ditas().toStdString();
    EXPECT_FALSE(ditas().contains(s("não foi concluída"))) << ditas().toStdString();
    EXPECT_FALSE(ditas().contains(s("Falha ao transmitir"))) << ditas().toStdString();
    EXPECT_EQ(autoridade.Recebidas().size(), 1);
}

// The same station and server for the NFC-e: the order's document made a consumer's receipt of
// model 65 (unidentified, paid in cash, linked to its invoice), sent by the NFC-e window's press.
class TransmissaoNFCeReinicio : public TransmissaoNFeReinicio {
protected:
    void SetUp() override
    {
        TransmissaoNFeReinicio::SetUp();
        if (HasFatalFailure())
            return;
        bNFCe = true;
        const QSqlDatabase db = dm->DBAUTO();
        // The shop's security code, which the authority holds too (it checks the QR code's hash).
        const QString sCsc = s("0123456789ABCDEF0123456789ABCDEF");
        Sql::Consulta(db, s("UPDATE TAB_NFE_CFG SET CM_TIP_AMB = '1', CM_TIP_AMB_NFCE = '2', CM_PERG_EMAIL_NFCE = 'N', "
                            "CM_IMP_NFCE = 'BOB80', CM_ID_CSC = '000001', CM_CSC = ?"),
                      {Instalacao::Cifra(sCsc)});
        autoridade.RegistraCSC("1", sCsc.toLatin1());
        Sql::Consulta(db, s("UPDATE TAB_CAB_DANFE SET CM_MOD_ELO = '65', CM_SER_IE = '1', CM_TIP_EMI = 1, CM_INFO_DEST = 'N', "
                            "CM_NUM_NF = NULL, CM_TIP_AMB = 2 WHERE CM_COD_DANFE = ?"),
                      {iCod});
        Sql::Consulta(db, s("DELETE FROM TAB_CTR_DANFE WHERE CM_COD_DANFE = ?"), {iCod});
        const int iFatura = 9100 + kOsReinicio;
        Sql::Consulta(db, s("INSERT INTO TAB_CTR_NFCE (CM_COD_DANFE, CM_COD_FATURA) VALUES (?, ?)"), {iCod, iFatura});
        Sql::Consulta(db, s("INSERT INTO TAB_ITENS_FATURA (CM_COD_ITEM_FATURA, CM_COD_FATURA, CM_TIP_DOC, CM_COD_OS) "
                            "VALUES (?, ?, 'OS', ?)"),
                      {iFatura, iFatura, kOsReinicio});
        Sql::Consulta(db, s("INSERT INTO TAB_PGTS_NFE (CM_COD_PGT_NFE, CM_COD_DANFE, CM_FORMA, CM_VAL_PGT) "
                            "SELECT ?, CM_COD_DANFE, '01', CM_TOT_NF FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?"),
                      {iFatura, iCod});
    }
};

// The NFC-e's press repeated after a send whose answer the lost link kept from the station: the
// key is settled with the authority, which says authorised; the station records it, and its link
// drops right after that commit. One outcome, the NFC-e's: authorised and recorded, never that the
// operation was not concluded, nor that the send failed.
TEST_F(TransmissaoNFCeReinicio, AutorizacaoGravadaEConexaoPerdidaDizUmSoDesfecho)
{
    fb::DefineEsperaServidor(3);
    const auto esperaDeVolta = qScopeGuard([] { fb::DefineEsperaServidor(0); });
    QTemporaryDir pasta;
    transmiteSemBanco(pasta.filePath(s("danfe.pdf")));
    ASSERT_EQ(statusGravado(), s("EV")) << ditas().toStdString();
    const QString nProt = protocoloDaAutoridade();
    ASSERT_FALSE(nProt.isEmpty());
    ASSERT_EQ(autoridade.Recebidas()[0].modelo, 65);
    // From here the hold is at the commit that makes the batch row authorised.
    ASSERT_EQ(e->Direto(s("DROP TRIGGER T_NFE_CONFIRMA")), QString());
    for (const QString& ddl : TEstacaoNoRelay::DdlTravaAoConfirmar(
             s("FOR TAB_LOTE_DANFE AFTER UPDATE AS BEGIN IF (NEW.CM_STA_TUS = 'AT') THEN")).mid(3))
        ASSERT_EQ(e->Direto(ddl), QString()) << ddl.toStdString();
    e->Relay().Rearma();

    transmiteCortadaAoConfirmar({true, false}, pasta.filePath(s("outra.pdf")));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(statusGravado(), s("AT")) << ditas().toStdString();
    EXPECT_EQ(protocoloGravado().toString().trimmed(), nProt);
    EXPECT_TRUE(ditas().contains(s("A NFC-e foi autorizada pela SEFAZ e a autorização foi gravada"))) << ditas().toStdString();
    EXPECT_FALSE(ditas().contains(s("não foi concluída"))) << ditas().toStdString();
    EXPECT_FALSE(ditas().contains(s("continua como ENVIADA"))) << ditas().toStdString();
    EXPECT_FALSE(ditas().contains(s("Falha ao transmitir"))) << ditas().toStdString();
    EXPECT_EQ(autoridade.Recebidas().size(), 1);
}

} // namespace
