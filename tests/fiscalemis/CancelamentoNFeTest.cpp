// The cancellation of an authorised NF-e at the loopback authority: the request's checks and
// cleaning, each answer the authority gives (registered 135, 136 and out of time 155, duplicate
// 573, rejected 501, no answer at all) and what each leaves in the request, the header and the
// batch row; the registered event's XML kept as returned and saved to a file; the window driven
// as the user does.
#include "EventosNFeTeste.h"

#include "fiscal/nfe/emissao/FrmCancelamentoNFE.h"
#include "dfe/nfe/EventoNFe.h"
#include "support/Janela.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

class CancelamentoNFe : public TEventosNFeTeste {
protected:
    QVariantMap Pedido(int iCodDanfe)
    {
        return banco.Linha(s("SELECT CM_COD_CANC_NFE, CM_NUM_SEQ, CM_STA_TUS, CM_JUS_TIF, CM_CHV_NFE, CM_NUM_PROT, CM_XML_ENV, "
                             "CM_XML_RET, CM_XML_PROC, CM_DAT_HOR_EVT FROM TAB_CANC_NFE WHERE CM_COD_DANFE = ? "
                             "ORDER BY CM_NUM_SEQ DESC"),
                           {iCodDanfe});
    }
    // The request of a document opened and saved with a valid justification.
    void Preparado(TEventosNFe& e, int iCod)
    {
        e.Abre(iCod);
        ASSERT_TRUE(Prepara(e, s("Erro na emissão da nota fiscal"))) << Textos().join(QLatin1Char('|')).toStdString();
    }
    // What a registered cancellation leaves behind.
    void EsperaCancelada(int iCod, const TAutoridadeNFe::Evento& ev)
    {
        const QVariantMap p = Pedido(iCod);
        EXPECT_EQ(p.value(s("CM_STA_TUS")).toString(), s("EV"));
        EXPECT_TRUE(p.value(s("CM_DAT_HOR_EVT")).isNull());
        const QVariantMap c = Cab(iCod);
        EXPECT_EQ(c.value(s("CM_PRT_CANC")).toString(), QString::fromLatin1(ev.nProt));
        EXPECT_TRUE(c.value(s("CM_DAT_PRT_CANC")).toDate().isValid());
        EXPECT_TRUE(c.value(s("CM_HOR_PRT_CANC")).toTime().isValid());
        EXPECT_EQ(Lote(iCod), s("CN"));
        // The registered event as the authority returned it: its own protocol, the request signed.
        const QByteArray xml = p.value(s("CM_XML_PROC")).toByteArray();
        EXPECT_TRUE(xml.contains("<procEventoNFe")) << xml.toStdString();
        EXPECT_TRUE(xml.contains("<nProt>" + ev.nProt + "</nProt>"));
        EXPECT_TRUE(xml.contains("<Signature"));
    }
};

} // namespace

// The justification: blank, 14 characters and more than the event's 255 refused, accents and
// the punctuation taken out.
TEST_F(CancelamentoNFe, JustificativaConferidaELimpa)
{
    const int iCod = Autorizada(1);
    const std::string s255 = "Emitida errada " + std::string(240, 'x'), s256 = s255 + "y";
    const struct {
        const char* texto;
        const char* aviso;  // nullptr: saved
        const char* salvo;
    } casos[] = {
        {"   ", "Necesssário informar um texto de justificativa.", nullptr},
        {"Erro de digita", "A justificativa de ter no mínimo 15 caracteres.", nullptr},
        {"  Erro de digita  ", "A justificativa de ter no mínimo 15 caracteres.", nullptr},
        {"(...) / ---- ; ==", "A justificativa de ter no mínimo 15 caracteres.", nullptr},
        {s256.c_str(), "A justificativa deve ter no máximo 255 caracteres.", nullptr},
        {"Erro de digitac", nullptr, "Erro de digitac"},
        {"Emissão errada, cliente: \"José\" & filho (teste).", nullptr, "Emissao errada cliente Jose  filho teste"},
        {s255.c_str(), nullptr, s255.c_str()},
    };
    TEventosNFe e(*banco.dm, msg, TTipoEventoNFe::Cancelamento);
    e.Abre(iCod);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        msg.ditas.clear();
        const bool ok = Prepara(e, s(c.texto));
        EXPECT_EQ(ok, c.aviso == nullptr);
        if (c.aviso) {
            EXPECT_EQ(Textos(), QStringList{s(c.aviso)});
            EXPECT_EQ(banco.Valor(s("SELECT COUNT(*) FROM TAB_CANC_NFE WHERE CM_COD_DANFE = ?"), {iCod}).toInt(), 0);
            continue;
        }
        const QVariantMap p = Pedido(iCod);
        EXPECT_EQ(p.value(s("CM_JUS_TIF")).toString(), s(c.salvo));
        EXPECT_EQ(p.value(s("CM_NUM_SEQ")).toInt(), 1);
        EXPECT_EQ(p.value(s("CM_STA_TUS")).toString(), s("PR"));
        EXPECT_EQ(p.value(s("CM_CHV_NFE")).toString(), Cab(iCod).value(s("CM_CHA_VE_NFE")).toString());
        EXPECT_EQ(p.value(s("CM_NUM_PROT")).toString(), Cab(iCod).value(s("CM_PRT_COL")).toString());
    }
    // One prepared request at a time.
    msg.ditas.clear();
    EXPECT_FALSE(e.Novo());
    EXPECT_TRUE(Disse(s("Existe um cancelamento preparado. Altere/Envie esse cancelamento antes de criar um novo cancelamento")));
}

// A document that is not authorised gets no request.
TEST_F(CancelamentoNFe, NaoAutorizadaNaoCriaPedido)
{
    const EnvioNFeTeste::TNotaPreparada nota = EnvioNFeTeste::NotaPreparada(*banco.dm, 1, 5);
    TEventosNFe e(*banco.dm, msg, TTipoEventoNFe::Cancelamento);
    e.Abre(nota.iCodDanfe);
    EXPECT_EQ(e.Atual(), nullptr);
    EXPECT_TRUE(Disse(s("Essa NF-e não está autorizada, portanto, o cancelamento não pode ser criado.")));
}

// Registered at once (135, 136) or out of time (155): the request sent, the header and the batch
// row cancelled in the same step, the event's XML fetched by the sequence sent and kept as it
// came; sending it again sends nothing.
TEST_F(CancelamentoNFe, RegistradoGravaCancelamento)
{
    int nNF = 10;
    for (const int cStat : {135, 136, 155}) {
        SCOPED_TRACE(cStat);
        const int iCod = Autorizada(nNF++);
        TEventosNFe e(*banco.dm, msg, TTipoEventoNFe::Cancelamento);
        Preparado(e, iCod);
        TAutoridadeNFe::RoteiroEvento r;
        r.cStat = cStat;
        autoridade.ProximoEvento(r);
        const int nAntes = autoridade.EventosRecebidos().size();
        msg.respostas = {true};

        EXPECT_TRUE(e.Envia()) << Textos().join(QLatin1Char('|')).toStdString();

        const QList<TAutoridadeNFe::Evento> recebidos = autoridade.EventosRecebidos();
        ASSERT_EQ(recebidos.size(), nAntes + 1);
        const TAutoridadeNFe::Evento& ev = recebidos.last();
        EXPECT_EQ(ev.tpEvento, 110111);
        EXPECT_EQ(ev.nSeqEvento, 1);
        EXPECT_EQ(ev.texto, QByteArray("Erro na emissao da nota fiscal"));
        EXPECT_EQ(QString::fromLatin1(ev.nProtNFe), Cab(iCod).value(s("CM_PRT_COL")).toString());
        EXPECT_EQ(ev.cStat, cStat);
        EsperaCancelada(iCod, ev);
        EXPECT_TRUE(Disse(s("O cancelamento foi enviado com sucesso.")));
        ASSERT_FALSE(retornos.isEmpty());
        EXPECT_EQ(retornos.first().titulo, s("CANCELAMENTO DE NF-E"));
        EXPECT_TRUE(retornos.first().paineis.contains(s("Código do status: ") + QString::number(cStat)));
        EXPECT_TRUE(retornos.first().paineis.contains(s("Ambiente: HOMOLOGAÇÃO")));
        const QVariantMap p = Pedido(iCod);
        EXPECT_TRUE(p.value(s("CM_XML_RET")).toByteArray().contains("<retEnvEvento"));
        EXPECT_TRUE(p.value(s("CM_XML_ENV")).toByteArray().contains("<retEvento"));

        msg.ditas.clear();
        EXPECT_FALSE(e.Envia());
        EXPECT_TRUE(Textos().value(0).startsWith(s("Esse cancelamento já foi enviado.")));
        EXPECT_EQ(autoridade.EventosRecebidos().size(), nAntes + 1);
    }
}

// A rejection shows its status in the reply window and leaves everything as it was.
TEST_F(CancelamentoNFe, RejeicaoFicaPreparado)
{
    const int iCod = Autorizada(20);
    TEventosNFe e(*banco.dm, msg, TTipoEventoNFe::Cancelamento);
    Preparado(e, iCod);
    TAutoridadeNFe::RoteiroEvento r;
    r.cStat = 501;
    autoridade.ProximoEvento(r);
    msg.respostas = {true};

    EXPECT_FALSE(e.Envia());

    ASSERT_EQ(retornos.size(), 1);
    EXPECT_TRUE(retornos[0].paineis.contains(s("Código do status: 501")));
    EXPECT_TRUE(Disse(s("Falha no envio do cancelamento.")));
    const QVariantMap p = Pedido(iCod);
    EXPECT_EQ(p.value(s("CM_STA_TUS")).toString(), s("PR"));
    EXPECT_TRUE(p.value(s("CM_XML_PROC")).isNull());
    EXPECT_TRUE(p.value(s("CM_DAT_HOR_EVT")).isNull());
    EXPECT_EQ(Lote(iCod), s("AT"));
    EXPECT_TRUE(Cab(iCod).value(s("CM_PRT_CANC")).toString().isEmpty());
}

// A duplicate (the authority registered this document's cancellation before): the situation
// consult records it, then the request is marked as sent when the user says so.
TEST_F(CancelamentoNFe, DuplicidadeConsultaEGravaCancelamento)
{
    const int iCod = Autorizada(30);
    // Registered through another way (another station): this database knows nothing of it.
    {
        QString sMemo;
        const QVariantMap c = Cab(iCod);
        ASSERT_TRUE(Modulo().CancelarNFe(s("900"), c.value(s("CM_CHA_VE_NFE")).toString(), c.value(s("CM_PRT_COL")).toString(),
                                         s("Cancelada pela outra estacao"), sMemo));
        msg.ditas.clear();
        retornos.clear();
    }
    TEventosNFe e(*banco.dm, msg, TTipoEventoNFe::Cancelamento);
    Preparado(e, iCod);
    msg.respostas = {true, true};

    EXPECT_FALSE(e.Envia());

    const QList<TAutoridadeNFe::Evento> recebidos = autoridade.EventosRecebidos();
    ASSERT_EQ(recebidos.size(), 2);
    EXPECT_EQ(recebidos[1].cStat, 573);
    EXPECT_TRUE(Disse(s("Duplicidade do cancelamento. Deseja marcar atual como enviado?(Necessário clicar em novo e reenviar o "
                        "cancelamento com novo numero sequencial)")));
    EXPECT_TRUE(Disse(s("Cancelamento marcado como enviado. Envie um novo cancelamento por garantia.")));
    EsperaCancelada(iCod, recebidos[0]);
    // A new request after it gets the next number.
    msg.ditas.clear();
    msg.respostas = {false};
    EXPECT_TRUE(e.Novo());
    EXPECT_EQ(e.Atual()->iNumSeq, 2);
}

// No answer came (the link dropped while the authority held the request and registered it):
// the request stays prepared; the next send consults the key first, records the cancellation
// and sends nothing again.
TEST_F(CancelamentoNFe, SemRespostaConsultaAntesDeReenviar)
{
    const int iCod = Autorizada(40);
    TEventosNFe e(*banco.dm, msg, TTipoEventoNFe::Cancelamento);
    Preparado(e, iCod);
    TAutoridadeNFe::RoteiroEvento r;
    r.bSegura = true;
    r.bGuarda = true;
    autoridade.ProximoEvento(r);
    msg.respostas = {true};

    EXPECT_FALSE(e.Envia());
    QVariantMap p = Pedido(iCod);
    EXPECT_EQ(p.value(s("CM_STA_TUS")).toString(), s("PR"));
    EXPECT_FALSE(p.value(s("CM_DAT_HOR_EVT")).toString().isEmpty());
    EXPECT_EQ(Lote(iCod), s("AT"));

    msg.ditas.clear();
    msg.respostas = {true};
    EXPECT_TRUE(e.Envia()) << Textos().join(QLatin1Char('|')).toStdString();

    const QList<TAutoridadeNFe::Evento> recebidos = autoridade.EventosRecebidos();
    ASSERT_EQ(recebidos.size(), 1);
    EsperaCancelada(iCod, recebidos[0]);
}

// The event's XML saved to a file: the bytes kept, an existing file replaced only when the user
// says so; a request without its XML fetches it first.
TEST_F(CancelamentoNFe, SalvaXmlDoCancelamento)
{
    const int iCod = Autorizada(50);
    TEventosNFe e(*banco.dm, msg, TTipoEventoNFe::Cancelamento);
    Preparado(e, iCod);
    msg.respostas = {true};
    ASSERT_TRUE(e.Envia());
    const QByteArray guardado = Pedido(iCod).value(s("CM_XML_PROC")).toByteArray();
    ASSERT_FALSE(guardado.isEmpty());

    QTemporaryDir pasta;
    const QString sArq = pasta.filePath(s("CancNFe.xml"));
    ASSERT_TRUE(e.TemXML());
    msg.ditas.clear();
    EXPECT_TRUE(e.GravaXML(sArq));
    EXPECT_TRUE(Disse(s("Arquivo gerado com sucesso")));
    QFile f(sArq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), guardado);
    f.close();

    msg.respostas = {false};
    EXPECT_FALSE(e.GravaXML(sArq));
    EXPECT_TRUE(Disse(s("Já existe um arquivo com esse nome no local selecionado. Substituir arquivo?")));

    // Lost XML: fetched again from the authority, the user asked to try again.
    banco.Sql(s("UPDATE TAB_CANC_NFE SET CM_XML_PROC = NULL WHERE CM_COD_DANFE = ?"), {iCod});
    msg.ditas.clear();
    EXPECT_FALSE(e.TemXML());
    EXPECT_TRUE(Disse(s("O XML foi obtido com sucesso. Tenta salvar novamente.")));
    EXPECT_EQ(Pedido(iCod).value(s("CM_XML_PROC")).toByteArray(), guardado);
    EXPECT_TRUE(e.TemXML());
}

// The window as the user drives it: the justification typed, "Salvar", "Enviar cancelamento".
TEST_F(CancelamentoNFe, JanelaCancelaANota)
{
    const int iCod = Autorizada(60);
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmCancelamentoNFE>(janela, s("TFrmCancelamentoNFE"), *banco.dm, nullptr, {{"iCodDanfe", iCod}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), s("Cancelamento da NF-e"));
    EXPECT_EQ(w->EdtNumero->text(), s("1"));
    EXPECT_EQ(w->EdtSituacao->text(), s("Preparado"));
    EXPECT_EQ(w->EdtChave->text(), Cab(iCod).value(s("CM_CHA_VE_NFE")).toString());
    w->MemoJustificativa->setFocus();
    QTest::keyClicks(w->MemoJustificativa, s("Venda cancelada pelo cliente"));
    w->BtnSalvar->click();
    EXPECT_EQ(w->EdtSituacao->text(), s("Preparado"));
    banco.msg.respostas = {true};
    w->BtnEnviar->click();
    EXPECT_EQ(w->EdtSituacao->text(), s("Enviado - OK")) << banco.msg.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Lote(iCod), s("CN"));
    EXPECT_TRUE(w->MemoJustificativa->isReadOnly());
}
