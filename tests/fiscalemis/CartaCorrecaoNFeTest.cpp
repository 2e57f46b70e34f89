// The correction letters of an authorised NF-e at the loopback authority: the text's checks
// (accents out, punctuation kept), letters 1 and 2 sent with their own sequence numbers and
// their XML found by it, the document left authorised, an empty stored event fetched again, the
// files the menu items write and the mail with the letter attached.
#include "EventosNFeTeste.h"

#include "fiscal/nfe/emissao/FrmCartaCorrecaoNFE.h"
#include "online/FrmEnviodeEmail.h"
#include "support/ContaSmtp.h"
#include "support/Janela.h"
#include "support/TextoPdf.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

class CartaCorrecaoNFe : public TEventosNFeTeste {
protected:
    QVariantMap Carta(int iCodDanfe, int iSeq)
    {
        return banco.Linha(s("SELECT CM_COD_CCE, CM_STA_TUS, CM_COR_CAO, CM_CHV_NFE, CM_XML_PROC, CM_XML_RET FROM TAB_CAD_CCE "
                             "WHERE CM_COD_DANFE = ? AND CM_NUM_SEQ = ?"),
                           {iCodDanfe, iSeq});
    }
    // A letter sent and registered.
    void Enviada(TEventosNFe& e, const QString& sTexto)
    {
        ASSERT_TRUE(Prepara(e, sTexto)) << Textos().join(QLatin1Char('|')).toStdString();
        msg.respostas = {true};
        ASSERT_TRUE(e.Envia()) << Textos().join(QLatin1Char('|')).toStdString();
    }
};

} // namespace

// The text: blank, short and too long refused with the letter's words; accents out, punctuation kept.
TEST_F(CartaCorrecaoNFe, TextoConferidoSemAcentos)
{
    const int iCod = Autorizada(1);
    TEventosNFe e(*banco.dm, msg, TTipoEventoNFe::CartaCorrecao);
    e.Abre(iCod);
    ASSERT_NE(e.Atual(), nullptr);
    EXPECT_EQ(e.Atual()->iNumSeq, 1);
    EXPECT_FALSE(Prepara(e, s("  ")));
    EXPECT_FALSE(Prepara(e, s("Endereço: nº 1")));
    // More than the event's 1000 characters is refused, never cut.
    EXPECT_FALSE(Prepara(e, s("Correcao: ") + QString(991, QLatin1Char('x'))));
    EXPECT_EQ(Textos(), (QStringList{s("Necesssário informar um texto de correção."),
                                     s("A justificativa deve ter no mínimo 15 caracteres."),
                                     s("A correção deve ter no máximo 1000 caracteres.")}));
    EXPECT_TRUE(Carta(iCod, 1).isEmpty());
    EXPECT_TRUE(Prepara(e, s("Endereço: nº 10.")));
    const QVariantMap c = Carta(iCod, 1);
    EXPECT_EQ(c.value(s("CM_COR_CAO")).toString(), s("Endereco: nº 10."));
    EXPECT_EQ(c.value(s("CM_STA_TUS")).toString(), s("PR"));
    EXPECT_EQ(c.value(s("CM_CHV_NFE")).toString(), Cab(iCod).value(s("CM_CHA_VE_NFE")).toString());
}

// Letters 1 and 2: each sent with its own sequence, its XML fetched by it; the document stays
// Each request goes out under a batch number of its own: a letter and a cancellation of two
// documents (the first row of each table) never share one, nor take a document's batch number.
TEST_F(CartaCorrecaoNFe, CadaPedidoComSeuNumeroDeLote)
{
    const int iCarta = Autorizada(7);
    {
        TEventosNFe e(*banco.dm, msg, TTipoEventoNFe::CartaCorrecao);
        e.Abre(iCarta);
        Enviada(e, s("Correção do endereço: Rua B, 20"));
    }
    const int iCanc = Autorizada(8);
    {
        TEventosNFe e(*banco.dm, msg, TTipoEventoNFe::Cancelamento);
        e.Abre(iCanc);
        Enviada(e, s("Emitida com o cliente errado"));
    }
    const QList<TAutoridadeNFe::Evento> recebidos = autoridade.EventosRecebidos();
    ASSERT_EQ(recebidos.size(), 2);
    EXPECT_EQ(banco.Valor(s("SELECT MIN(CM_COD_CCE) FROM TAB_CAD_CCE")).toInt(), banco.Valor(s("SELECT MIN(CM_COD_CANC_NFE) FROM TAB_CANC_NFE")).toInt());
    EXPECT_NE(recebidos[0].idLote, recebidos[1].idLote);
    const QString lotes = banco.Valor(s("SELECT LIST(CAST(CM_ID_LOTE AS BIGINT), ',') FROM TAB_LOTE_DANFE")).toString();
    for (const auto& r : recebidos)
        EXPECT_FALSE(lotes.split(QLatin1Char(',')).contains(QString::fromLatin1(r.idLote))) << r.idLote.toStdString() << " in " << lotes.toStdString();
}

// authorised and the header untouched.
TEST_F(CartaCorrecaoNFe, CartasUmEDoisComSuasSequencias)
{
    const int iCod = Autorizada(2);
    TEventosNFe e(*banco.dm, msg, TTipoEventoNFe::CartaCorrecao);
    e.Abre(iCod);
    Enviada(e, s("Correção do endereço: Rua A, 10"));
    EXPECT_TRUE(Disse(s("A CC-e foi enviada com sucesso.")));
    EXPECT_FALSE(Disse(s("Sem o XML dessa carta de correção. O sistema tentará obter o xml.")));
    msg.respostas = {true};
    ASSERT_TRUE(e.Novo());
    EXPECT_EQ(e.Atual()->iNumSeq, 2);
    EXPECT_EQ(e.Atual()->sTexto, s("Correcao do endereco: Rua A, 10"));
    Enviada(e, s("Correção da quantidade: 3 unidades"));

    const QList<TAutoridadeNFe::Evento> recebidos = autoridade.EventosRecebidos();
    ASSERT_EQ(recebidos.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(recebidos[i].tpEvento, 110110);
        EXPECT_EQ(recebidos[i].nSeqEvento, i + 1);
        EXPECT_EQ(recebidos[i].cStat, 135);
        const QVariantMap c = Carta(iCod, i + 1);
        EXPECT_EQ(c.value(s("CM_STA_TUS")).toString(), s("EV"));
        const QByteArray xml = c.value(s("CM_XML_PROC")).toByteArray();
        EXPECT_TRUE(xml.contains("<nSeqEvento>" + QByteArray::number(i + 1) + "</nSeqEvento>")) << xml.toStdString();
        EXPECT_TRUE(xml.contains("<nProt>" + recebidos[i].nProt + "</nProt>"));
        EXPECT_TRUE(xml.contains("<xCorrecao>" + recebidos[i].texto + "</xCorrecao>"));
    }
    EXPECT_EQ(recebidos[1].texto, QByteArray("Correcao da quantidade: 3 unidades"));
    ASSERT_FALSE(retornos.isEmpty());
    EXPECT_EQ(retornos.first().titulo, s("CARTA DE CORREÇÃO"));
    EXPECT_EQ(Lote(iCod), s("AT"));
    EXPECT_TRUE(Cab(iCod).value(s("CM_PRT_CANC")).toString().isEmpty());
}

// A registered cancellation or letter whose XML came back at once is not told to be without it;
// only when the fetch after the registration got nothing is the user told so, and the XML is
// fetched again when it is first used.
TEST_F(CartaCorrecaoNFe, DepoisDoRegistroSoSemOXmlQuandoEleNaoVeio)
{
    const struct {
        TTipoEventoNFe tipo;
        bool bConsultaFalha; // the situation service answers no more
        const char* sucesso;
        const char* semXml;
        const char* tabela;
    } casos[] = {
        {TTipoEventoNFe::CartaCorrecao, false, "A CC-e foi enviada com sucesso.",
         "Sem o XML dessa carta de correção. O sistema tentará obter o xml.", "TAB_CAD_CCE"},
        {TTipoEventoNFe::Cancelamento, false, "O cancelamento foi enviado com sucesso.",
         "Sem o XML desse cancelamento. O sistema tentará obter o xml.", "TAB_CANC_NFE"},
        {TTipoEventoNFe::CartaCorrecao, true, "A CC-e foi enviada com sucesso.",
         "Sem o XML dessa carta de correção. O sistema tentará obter o xml.", "TAB_CAD_CCE"},
        {TTipoEventoNFe::Cancelamento, true, "O cancelamento foi enviado com sucesso.",
         "Sem o XML desse cancelamento. O sistema tentará obter o xml.", "TAB_CANC_NFE"},
    };
    int nNF = 60;
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.tabela) + (k.bConsultaFalha ? " without the consult" : " with the consult"));
        const int iCod = Autorizada(nNF++);
        if (k.bConsultaFalha)
            for (const char* prefixo : {"/sp/", "/nfce-sp/", "/svc-an/"})
                autoridade.Servidor().Responde(QByteArray(prefixo) + "NFeConsultaProtocolo4.asmx",
                                               TServidorSoap::Resposta{503, "indisponivel", "text/plain"});
        TEventosNFe e(*banco.dm, msg, k.tipo);
        e.Abre(iCod);
        ASSERT_TRUE(Prepara(e, s("Correção do endereço: Rua A, 10"))) << Textos().join(QLatin1Char('|')).toStdString();
        msg.ditas.clear();
        msg.respostas = {true};
        ASSERT_TRUE(e.Envia()) << Textos().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(Disse(s(k.sucesso)));
        EXPECT_EQ(Disse(s(k.semXml)), k.bConsultaFalha) << Textos().join(QLatin1Char('|')).toStdString();
        const QByteArray xml =
            banco.Valor(s("SELECT CM_XML_PROC FROM %1 WHERE CM_COD_DANFE = ?").arg(s(k.tabela)), {iCod}).toByteArray();
        EXPECT_EQ(xml.contains("<procEventoNFe"), !k.bConsultaFalha) << xml.toStdString();
    }
}

// A stored event that is the empty shell is fetched again before any use; a refused letter
// stays prepared with its status shown.
TEST_F(CartaCorrecaoNFe, XmlVazioBuscadoDeNovoERecusaFicaPreparada)
{
    const int iCod = Autorizada(3);
    TEventosNFe e(*banco.dm, msg, TTipoEventoNFe::CartaCorrecao);
    e.Abre(iCod);
    Enviada(e, s("Correção do CFOP da nota"));
    const QByteArray guardado = Carta(iCod, 1).value(s("CM_XML_PROC")).toByteArray();
    ASSERT_FALSE(guardado.isEmpty());
    banco.Sql(s("UPDATE TAB_CAD_CCE SET CM_XML_PROC = ? WHERE CM_COD_DANFE = ?"),
              {QByteArray("<evento versao=\"1.00\"></evento>"), iCod});
    msg.ditas.clear();
    EXPECT_FALSE(e.TemXML());
    EXPECT_TRUE(Disse(s("O XML foi obtido com sucesso. Tenta novamente.")));
    EXPECT_TRUE(e.TemXML());
    EXPECT_EQ(e.sXML.toUtf8(), guardado);

    msg.respostas = {false};
    ASSERT_TRUE(e.Novo());
    ASSERT_TRUE(Prepara(e, s("Correção do peso bruto")));
    TAutoridadeNFe::RoteiroEvento r;
    r.cStat = 501;
    autoridade.ProximoEvento(r);
    msg.ditas.clear();
    retornos.clear();
    msg.respostas = {true};
    EXPECT_FALSE(e.Envia());
    ASSERT_EQ(retornos.size(), 1);
    EXPECT_TRUE(retornos[0].paineis.contains(s("Código do status: 501")));
    EXPECT_TRUE(Disse(s("Falha no envio da carta de correção.")));
    EXPECT_TRUE(Disse(s("Falha no envio da CC-e.")));
    EXPECT_EQ(Carta(iCod, 2).value(s("CM_STA_TUS")).toString(), s("PR"));
}

// "Salvar XML" writes the registered bytes; "Salvar PDF" tells what the printout did.
TEST_F(CartaCorrecaoNFe, SalvaXmlEPdf)
{
    const int iCod = Autorizada(4);
    TEventosNFe e(*banco.dm, msg, TTipoEventoNFe::CartaCorrecao);
    e.Abre(iCod);
    Enviada(e, s("Correção da placa do veículo"));
    ASSERT_TRUE(e.TemXML());
    QTemporaryDir pasta;
    const QString sXml = pasta.filePath(s("CC_e.xml"));
    ASSERT_TRUE(e.GravaXML(sXml));
    QFile f(sXml);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), Carta(iCod, 1).value(s("CM_XML_PROC")).toByteArray());

    const QString sPdf = pasta.filePath(s("CC_e.pdf"));
    msg.ditas.clear();
    EXPECT_TRUE(e.GeraPDF(sPdf)) << Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QFileInfo::exists(sPdf));
    EXPECT_TRUE(Disse(s("O arquivo foi gerado com sucesso.")));
    // The letter printed from the registered event: its correction and its registration.
    const QString texto = TextoPdf(sPdf);
    EXPECT_TRUE(texto.contains(s("Correcao da placa do veiculo"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromLatin1(autoridade.EventosRecebidos().last().nProt))) << texto.toStdString();
    // An existing file is replaced only when the user says so.
    msg.respostas = {false};
    EXPECT_FALSE(e.GeraPDF(sPdf));
    EXPECT_TRUE(Disse(s("Já existe um arquivo com esse nome no local selecionado. Substituir arquivo?")));
}

// The mail: the letter's XML and its PDF as fixed attachments in the send window of kind tpCCe;
// a PDF that cannot be made (its scratch path taken by a folder) leaves the XML alone. None of
// the files stays behind.
TEST_F(CartaCorrecaoNFe, EmailComXmlEPdf)
{
    const int iCod = Autorizada(5);
    TServidorSmtp srv({TServidorSmtp::TTls::StartTls});
    ASSERT_TRUE(srv.Ouvindo());
    ContaSmtpDeTeste(banco, srv, s("tpCCe"), s("Carta de Correção"), s("Segue a carta de correção."));
    TEventosNFe e(*banco.dm, msg, TTipoEventoNFe::CartaCorrecao);
    e.Abre(iCod);
    Enviada(e, s("Correção do endereço de entrega"));
    ASSERT_TRUE(e.TemXML());

    const struct {
        const char* nome;
        bool bPdfBloqueado;
        QStringList anexos;
    } casos[] = {
        {"XML and PDF", false, {s("CartaCorrecao.xml"), s("CartaCorrecao.pdf")}},
        {"PDF failed", true, {s("CartaCorrecao.xml")}},
    };
    int iEnviadas = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString sPdfArq = e.Modulo().ArquivoTemporario(s("CartaCorrecao.pdf"));
        if (c.bPdfBloqueado)
            ASSERT_TRUE(QDir().mkpath(sPdfArq));
        QStringList caminhos;
        QuandoAbrir<TFrmEnviodeEmail>([&](TFrmEnviodeEmail* j) {
            for (const TAnexo* a : j->Anexos())
                caminhos << a->caminho;
            EXPECT_EQ(j->property("tipoEmail").toString(), s("tpCCe"));
            j->EdtPara->setText(s("ana@cliente.com"));
            j->BtnEnviar->click();
            if (j->isVisible())
                j->reject();
        });
        EXPECT_TRUE(e.EnviaPorEmail(nullptr)) << Textos().join(QLatin1Char('|')).toStdString();
        if (c.bPdfBloqueado)
            QDir(sPdfArq).removeRecursively();

        QStringList nomes;
        for (const QString& a : std::as_const(caminhos)) {
            nomes << QFileInfo(a).fileName();
            EXPECT_FALSE(QFileInfo::exists(a)) << a.toStdString();
        }
        EXPECT_EQ(nomes, c.anexos);
        const auto recebidas = srv.Mensagens();
        ASSERT_EQ(recebidas.size(), ++iEnviadas);
        for (const QString& a : c.anexos)
            EXPECT_TRUE(recebidas.last().dados.contains(a.toUtf8())) << a.toStdString();
    }
}

// The window: its caption, notes and options menu; a letter typed, saved and sent.
TEST_F(CartaCorrecaoNFe, JanelaEnviaACarta)
{
    const int iCod = Autorizada(6);
    std::unique_ptr<QDialog> janela;
    auto* w = MostraJanela<TFrmCartaCorrecaoNFE>(janela, s("TFrmCartaCorrecaoNFE"), *banco.dm, nullptr, {{"iCodDanfe", iCod}});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), s("CARTA DE CORREÇÃO"));
    EXPECT_EQ(w->EdtSituacao->text(), s("CC-e preparada"));
    EXPECT_EQ(w->BtnOpcoes->text(), s("Opções com a carta de correção"));
    // The letter prints from the options: no note beside them says it does not.
    auto* notas = w->findChild<QLabel*>(s("LblNotas"));
    ASSERT_NE(notas, nullptr);
    EXPECT_FALSE(notas->text().contains(s("Não há impressão")));
    EXPECT_NE(w->findChild<QAction*>(s("Imprimir1")), nullptr);
    w->MemoJustificativa->setFocus();
    QTest::keyClicks(w->MemoJustificativa, s("Correcao do nome do produto"));
    w->BtnSalvar->click();
    banco.msg.respostas = {true};
    w->BtnEnviar->click();
    EXPECT_EQ(w->EdtSituacao->text(), s("CC-e enviada - OK")) << banco.msg.Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(autoridade.EventosRecebidos().size(), 1);

    QTemporaryDir pasta;
    const QString sXml = pasta.filePath(s("CC_e.xml"));
    RespondeDialogoArquivo(s("SaveDialogXML"), [&](QFileDialog* d) { EscolheArquivo(d, sXml); });
    w->SalvarXML1->trigger();
    EXPECT_TRUE(QFileInfo::exists(sXml));
}

// The authority takes a letter's correction and a cancellation's justification only in the
// layout's characters (Latin-1, no tab, nothing past U+00FF; a line break becomes ";"): text
// pasted with typographic quotes, dashes, an ellipsis or a tab goes with their plain forms (not
// without them) and is registered; a character with no plain form is refused at saving, named
// (not "Tente novamente" for a text the database cannot hold), and nothing is sent.
TEST_F(CartaCorrecaoNFe, TextoNosCaracteresDoLeiaute)
{
    struct Caso {
        TTipoEventoNFe tipo;
        QString sDigitado;
        QByteArray enviado; // empty: refused at saving
    } casos[] = {
        {TTipoEventoNFe::CartaCorrecao, s("Onde se lê “Rua A” – leia-se ‘Rua B’…"),
         "Onde se le \"Rua A\" - leia-se 'Rua B'..."},
        {TTipoEventoNFe::CartaCorrecao, s("Correção:\tRua B — número 20"), "Correcao: Rua B - numero 20"},
        {TTipoEventoNFe::CartaCorrecao, s("Onde se lê: Rua A\nLeia-se: Rua B"), "Onde se le: Rua A;Leia-se: Rua B"},
        {TTipoEventoNFe::CartaCorrecao, s("Correção do endereço ✓ Rua B"), {}},
        {TTipoEventoNFe::Cancelamento, s("Emitida com o “cliente” errado…"), "Emitida com o cliente errado"},
    };
    int nNF = 20;
    int iCarta = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sDigitado.toStdString());
        const bool bCarta = c.tipo == TTipoEventoNFe::CartaCorrecao;
        // The letters go one after another on one document; each cancellation on one of its own.
        if (bCarta && iCarta == 0)
            iCarta = Autorizada(++nNF);
        const int iCod = bCarta ? iCarta : Autorizada(++nNF);
        TEventosNFe e(*banco.dm, msg, c.tipo);
        e.Abre(iCod);
        if (bCarta && e.Atual() && e.Atual()->sStatus != s("PR")) {
            msg.respostas = {false};
            ASSERT_TRUE(e.Novo());
        }
        msg.ditas.clear();
        const int iAntes = autoridade.EventosRecebidos().size();
        if (c.enviado.isEmpty()) {
            EXPECT_FALSE(Prepara(e, c.sDigitado));
            EXPECT_TRUE(Textos().join(QLatin1Char('|')).contains(s("✓"))) << Textos().join(QLatin1Char('|')).toStdString();
            e.Cancela();
            EXPECT_EQ(autoridade.EventosRecebidos().size(), iAntes);
            continue;
        }
        ASSERT_TRUE(Prepara(e, c.sDigitado)) << Textos().join(QLatin1Char('|')).toStdString();
        msg.respostas = {true};
        EXPECT_TRUE(e.Envia()) << Textos().join(QLatin1Char('|')).toStdString();
        const QList<TAutoridadeNFe::Evento> recebidos = autoridade.EventosRecebidos();
        ASSERT_EQ(recebidos.size(), iAntes + 1);
        EXPECT_EQ(recebidos.last().cStat, 135);
        QByteArray texto = recebidos.last().texto;
        texto.replace("&quot;", "\"").replace("&apos;", "'").replace("&amp;", "&");
        EXPECT_EQ(texto, c.enviado);
    }
}

// A document takes at most 20 correction letters, as the letter's layout numbers them: the 21st
// is refused when it is made, saying so, and none goes to the authority (which answers 594).
TEST_F(CartaCorrecaoNFe, NoMaximoVinteCartas)
{
    const int iCod = Autorizada(40);
    for (int i = 1; i <= 20; ++i)
        banco.Sql(s("INSERT INTO TAB_CAD_CCE (CM_COD_CCE, CM_COD_DANFE, CM_NUM_SEQ, CM_STA_TUS, CM_COR_CAO) "
                    "VALUES (?, ?, ?, 'EV', 'Correcao anterior numero')"),
                  {9000 + i, iCod, i});
    TEventosNFe e(*banco.dm, msg, TTipoEventoNFe::CartaCorrecao);
    e.Abre(iCod);
    msg.ditas.clear();
    msg.respostas = {false};
    EXPECT_FALSE(e.Novo());
    EXPECT_TRUE(Disse(s("Essa NF-e já tem 20 cartas de correção, o máximo que a SEFAZ aceita: nenhuma outra pode ser "
                        "criada.")))
        << Textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(e.Atual()->iNumSeq, 20);
    EXPECT_TRUE(autoridade.EventosRecebidos().isEmpty());
}
