// "Transmitir" without the window, on a real database: every check before the send stops with its
// own notice and leaves the rows as the steps before it made them (the number taken once and kept,
// the batch row made only on the user's word); an authorised document is only printed again;
// "Converter p/ Produção" takes a test document back to prepared, and the next send numbers it in
// production; the e-mail refuses a document that is not authorised.
#include "core/Utf8.h"
#include "fiscal/nfe/emissao/NovoModuloNFE.h"
#include "fiscal/nfe/preparacao/PrepNFe.h"
#include "fiscal/nfe/preparacao/TransmissaoNFe.h"
#include "fiscal/comum/RelogioFiscal.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"
#include "support/FixturaNFe.h"

#include <QDate>
#include <QSqlQuery>

#include <functional>

#include <gtest/gtest.h>

namespace {

// How the window stands when the command runs: unsaved changes, and what its pre-validation and
// totals comparison find.
struct OpcoesTransmissaoNFe {
    bool bSalvarPendente = false;
    bool bValida = true, bTotais = true;
};

class TransmissaoNFeTeste : public ::testing::Test {
public:
    TTesteBanco b;
    FixturaNFe::TBaseNFe base;
    int iCod = 0;

    void SetUp() override
    {
        base = FixturaNFe::Base(*b.dm);
        iCod = documento();
    }

    // A saved document of the SP customer with one product line.
    int documento()
    {
        TPrepNFe prep(*b.dm);
        TRegistroNFe& cab = prep.NovoCabecalho();
        cab.Define(s("CM_COD_CLI"), base.iCodCliSP);
        cab.Define(s("CM_DES_TINO"), 1);
        EXPECT_TRUE(prep.GravaCabecalho());
        prep.bPermiteInsert = true;
        TRegistroNFe& l = prep.NovoProduto();
        const QVariantMap valores{{s("CM_NUM_ITE"), 1},       {s("CM_COD_EST"), -1},        {s("CM_COD_PROD"), s("FO-1")},
                                  {s("CM_DES_PROD"), s("FILTRO DE ÓLEO")}, {s("CM_NCM"), s("84212300")}, {s("CM_CFOP"), s("5102")},
                                  {s("CM_ORI_GEM"), s("0")},  {s("CM_REG_TRI"), s("N")},    {s("CM_CST"), s("00")},
                                  {s("CM_QTD_VND"), 3},       {s("CM_VAL_UNI"), 10},        {s("CM_VAL_TOT"), 30},
                                  {s("CM_ALQ_ICMS"), 18},     {s("CM_IND_TOT"), 1},         {s("CM_CALC_AUTO"), s("N")}};
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            l.Define(it.key(), it.value());
        prep.GravaProduto(l);
        // Issued today: no question about the date unless a test asks for one.
        b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_DAT_EMI = ? WHERE CM_COD_DANFE = ?"), {RelogioFiscal::Hoje(*b.dm), prep.iCodDanfeCriada});
        return prep.iCodDanfeCriada;
    }
    void lote(const QString& sStatus)
    {
        b.Sql(s("INSERT INTO TAB_LOTE_DANFE (CM_COD_LOTE, CM_ID_LOTE, CM_COD_DANFE, CM_STA_TUS) VALUES (?, ?, ?, ?)"),
              {b.dm->Incrementa(s("TAB_LOTE_DANFE"), s("CM_COD_LOTE")), 77, iCod, sStatus});
    }
    QVariant coluna(const char* c)
    {
        return b.Valor(s("SELECT %1 FROM TAB_CAB_DANFE WHERE CM_COD_DANFE = ?").arg(QString::fromLatin1(c)), {iCod});
    }
    QString status()
    {
        const QVariant v = b.Valor(s("SELECT CM_STA_TUS FROM TAB_LOTE_DANFE WHERE CM_COD_DANFE = ?"), {iCod});
        return v.isValid() ? v.toString().trimmed() : s("(nenhum)");
    }
    qint64 numero()
    {
        const QVariant v = coluna("CM_NUM_NF");
        return v.isNull() ? 0 : static_cast<qint64>(v.toDouble());
    }

    // The command run once on the document as it is saved, with the answers given; the notes
    // shown are kept in `notas`.
    QStringList notas;
    void transmite(const QList<bool>& respostas, const OpcoesTransmissaoNFe& o = {})
    {
        TPrepNFe prep(*b.dm);
        ASSERT_TRUE(prep.Abre(iCod));
        TFrmNovoModuloNFE modulo(*b.dm, b.msg);
        modulo.ExibeRetorno = [](TFrmMsgRetornoNFE&) {};
        TTransmissaoNFe t(prep, modulo);
        t.PreValida = [&o] { return o.bValida; };
        t.ComparaTotais = [&o] { return o.bTotais; };
        b.msg.ditas.clear();
        b.msg.respostas = respostas;
        t.Transmitir(o.bSalvarPendente);
        notas = t.Notas;
    }
};

const char* const kConfirmaEnvioTransmissaoTeste =
    "Confira todas as informações antes de enviar a NF-e.\rUtilize o botão: PRÉ-VALIDAÇÃO - para verificar se existem "
    "problemas e descobrir se o destinatário não possui nenhuma pendência junto ao SEFAZ, que impossibilite a emissão de "
    "NF-e.\rDeseja enviar a NF-e agora?";

// Each check stops the command with its own notice (or at the question answered No) and leaves
// the rows as the steps before it made them: the number is taken at step 3, the batch row only
// once the user confirms the send (step 8), before the contingency checks.
TEST_F(TransmissaoNFeTeste, CadaVerificacaoParaComSuaMensagem)
{
    struct Caso {
        const char* nome;
        const char* sql;     // on the header (one parameter: its key), or empty
        const char* sLote;   // a batch row with that status beforehand, or empty
        OpcoesTransmissaoNFe opcoes;
        QList<bool> respostas;
        const char* ultima;  // the last thing said
        bool bNumerada;
        const char* statusDepois;
    } casos[] = {
        {"salvar pendente", "", "", {true, true, true}, {}, "Salve as alterações da NF-e antes de enviar a NF-e.", false, "(nenhum)"},
        {"pré-validação recusada", "", "", {false, false, true}, {false},
         "Existem problemas na pré-validação da NF-e. Deseja transmitir a NF-e, ignorando os problemas?", false, "(nenhum)"},
        {"modelo vazio", "UPDATE TAB_CAB_DANFE SET CM_MOD_ELO = ' ' WHERE CM_COD_DANFE = ?", "", {}, {},
         "O modelo da NF-e deve ser preenchido.", false, "(nenhum)"},
        {"série vazia", "UPDATE TAB_CAB_DANFE SET CM_SER_IE = '' WHERE CM_COD_DANFE = ?", "", {}, {},
         "A série da NF-e deve ser preenchida.", false, "(nenhum)"},
        {"modelo 65", "UPDATE TAB_CAB_DANFE SET CM_MOD_ELO = '65' WHERE CM_COD_DANFE = ?", "", {}, {},
         "O modelo da NF-e deve ser preenchido com 55.", false, "(nenhum)"},
        {"data anterior recusada", "UPDATE TAB_CAB_DANFE SET CM_DAT_EMI = CURRENT_DATE - 3 WHERE CM_COD_DANFE = ?", "", {}, {false},
         "A data de emissão da nota é anterior à data atual. Deseja continuar?", true, "(nenhum)"},
        {"totais diferentes recusados", "", "", {false, true, false}, {false},
         "Os valores informados nos TOTAIS da NF-e diferem dos valores calculados automaticamente pelo sistema. Deseja continuar?",
         true, "(nenhum)"},
        {"já enviada", "", "EV", {}, {},
         "Essa NF-e já foi enviada. Acesse o controle de NF-e para consultar o status e/ou cancelar essa NF-e.", true, "EV"},
        {"negada", "", "DN", {}, {},
         "Essa NF-e já foi enviada. Acesse o controle de NF-e para consultar o status e/ou cancelar essa NF-e.", true, "DN"},
        {"envio não confirmado", "", "", {}, {false}, kConfirmaEnvioTransmissaoTeste, true, "(nenhum)"},
        // 3 is the NFF special regime of the current layout (SCAN is gone) and 4 is EPEC, whose event
        // nothing sends: neither is sent, whatever the series, date and justification.
        {"tipo 3, antes SCAN",
         "UPDATE TAB_CAB_DANFE SET CM_TIP_EMI = 3, CM_SER_IE = '900', CM_DAT_DPEC = CURRENT_DATE, CM_HOR_DPEC = CURRENT_TIME, "
         "CM_JUST_DPEC = 'SEFAZ FORA DO AR HOJE CEDO' WHERE CM_COD_DANFE = ?",
         "", {}, {true},
         "O tipo de emissão 3 não é mais a contingência SCAN: no leiaute atual é o Regime Especial NFF. Escolha 1 - Normal ou a "
         "contingência SVC do estado.",
         true, "PR"},
        {"tipo 4, EPEC",
         "UPDATE TAB_CAB_DANFE SET CM_TIP_EMI = 4, CM_DAT_DPEC = CURRENT_DATE, CM_HOR_DPEC = CURRENT_TIME, "
         "CM_JUST_DPEC = 'SEFAZ FORA DO AR HOJE CEDO' WHERE CM_COD_DANFE = ?",
         "", {}, {true},
         "O tipo de emissão 4 (EPEC) exige o evento EPEC autorizado antes, que o programa não envia. Escolha 1 - Normal ou a "
         "contingência SVC do estado.",
         true, "PR"},
        {"SVC-AN sem hora",
         "UPDATE TAB_CAB_DANFE SET CM_TIP_EMI = 6, CM_DAT_DPEC = CURRENT_DATE, CM_JUST_DPEC = 'SEFAZ FORA DO AR HOJE' "
         "WHERE CM_COD_DANFE = ?",
         "", {}, {true}, "A data/hora SVC-XX deve ser informada para tipo de emissão em Contingência SVC-XX.", true, "PR"},
        {"SVC-RS sem justificativa",
         "UPDATE TAB_CAB_DANFE SET CM_TIP_EMI = 7, CM_DAT_DPEC = CURRENT_DATE, CM_HOR_DPEC = CURRENT_TIME WHERE CM_COD_DANFE = ?",
         "", {}, {true}, "A justificativa deve ser informada para tipo de emissão em Contingência SVC-XX.", true, "PR"},
        {"SVC-RS justificativa de 14",
         "UPDATE TAB_CAB_DANFE SET CM_TIP_EMI = 7, CM_DAT_DPEC = CURRENT_DATE, CM_HOR_DPEC = CURRENT_TIME, "
         "CM_JUST_DPEC = ' 12345678901234 ' WHERE CM_COD_DANFE = ?",
         "", {}, {true}, "A justificativa deve ter no mínimo 15 caracteres para tipo de emissão em Contingência SVC-XX.", true, "PR"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        b.Sql(s("DELETE FROM TAB_LOTE_DANFE"));
        b.Sql(s("DELETE FROM TAB_ITEM_DANFE"));
        b.Sql(s("DELETE FROM TAB_CTR_DANFE"));
        b.Sql(s("DELETE FROM TAB_CAB_DANFE"));
        iCod = documento();
        if (*c.sql)
            b.Sql(s(c.sql), {iCod});
        if (*c.sLote) {
            b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_NUM_NF = 41 WHERE CM_COD_DANFE = ?"), {iCod});
            lote(s(c.sLote));
        }
        transmite(c.respostas, c.opcoes);
        ASSERT_FALSE(b.msg.ditas.isEmpty());
        EXPECT_EQ(b.msg.ditas.last().texto, s(c.ultima)) << b.msg.Textos().join(s(" | ")).toStdString();
        EXPECT_EQ(numero() > 0, c.bNumerada);
        EXPECT_EQ(status(), s(c.statusDepois));
    }
}

// The captions: notices "Aviso", questions "Pergunta", the already-sent notice "Informação".
TEST_F(TransmissaoNFeTeste, Legendas)
{
    transmite({false});
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].titulo, s("Pergunta"));
    EXPECT_EQ(b.msg.ditas[0].tipo, TTipoMensagem::Pergunta);
    lote(s("EV"));
    transmite({});
    ASSERT_EQ(b.msg.ditas.size(), 1);
    EXPECT_EQ(b.msg.ditas[0].tipo, TTipoMensagem::Informacao);
    EXPECT_EQ(b.msg.ditas[0].titulo, s("Informação"));
}

// The number is taken once: later presses keep it, and the next document gets the next one.
TEST_F(TransmissaoNFeTeste, ONumeroETomadoUmaVez)
{
    transmite({false});
    const qint64 n = numero();
    EXPECT_EQ(n, 1);
    transmite({false});
    EXPECT_EQ(numero(), n);
    iCod = documento();
    transmite({false});
    EXPECT_EQ(numero(), n + 1);
}

// An emission date in the past may be kept (the document still goes on to the send's
// confirmation) or brought to the fiscal clock's day.
TEST_F(TransmissaoNFeTeste, DataDeEmissaoAnterior)
{
    b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_DAT_EMI = CURRENT_DATE - 3 WHERE CM_COD_DANFE = ?"), {iCod});
    const QDate dAntes = coluna("CM_DAT_EMI").toDate();
    transmite({true, false, false});
    EXPECT_EQ(coluna("CM_DAT_EMI").toDate(), dAntes);
    EXPECT_EQ(b.msg.ditas.last().texto, s(kConfirmaEnvioTransmissaoTeste));
    transmite({true, true, false});
    EXPECT_EQ(coluna("CM_DAT_EMI").toDate(), RelogioFiscal::Hoje(*b.dm));
    EXPECT_EQ(b.msg.ditas.last().texto, s(kConfirmaEnvioTransmissaoTeste));
}

// A second press on an authorised document ("AT" or "AD") only prints it again: no question, no
// send, no e-mail.
TEST_F(TransmissaoNFeTeste, AutorizadaSoReimprime)
{
    for (const char* st : {"AT", "AD"}) {
        SCOPED_TRACE(st);
        b.Sql(s("DELETE FROM TAB_LOTE_DANFE"));
        b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_NUM_NF = 12 WHERE CM_COD_DANFE = ?"), {iCod});
        lote(s(st));
        transmite({});
        for (const auto& d : b.msg.ditas)
            EXPECT_NE(d.tipo, TTipoMensagem::Pergunta) << d.texto.toStdString();
        EXPECT_EQ(notas, (QStringList{s("Uso da NFe autorizado..."), s("Preparando DANFE...")}));
        EXPECT_EQ(status(), s(st));
        EXPECT_EQ(numero(), 12);
    }
}

// The batch row made on the user's word is "PR", one per document, its batch number from the
// generator: two documents never share one.
TEST_F(TransmissaoNFeTeste, LoteNovoPorDocumento)
{
    b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_TIP_EMI = 3 WHERE CM_COD_DANFE = ?"), {iCod}); // stops right after the row
    transmite({true});
    const int iPrimeiro = iCod;
    iCod = documento();
    b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_TIP_EMI = 3 WHERE CM_COD_DANFE = ?"), {iCod});
    transmite({true});
    transmite({true}); // a second press keeps the row it has
    QSqlQuery q(b.dm->DBAUTO());
    ASSERT_TRUE(q.exec(s("SELECT CM_COD_DANFE, CM_ID_LOTE, CM_STA_TUS FROM TAB_LOTE_DANFE ORDER BY CM_COD_DANFE")));
    QList<qint64> ids;
    QList<int> docs;
    while (q.next()) {
        docs << q.value(0).toInt();
        ids << static_cast<qint64>(q.value(1).toDouble());
        EXPECT_EQ(q.value(2).toString(), s("PR"));
    }
    EXPECT_EQ(docs, (QList<int>{iPrimeiro, iCod}));
    ASSERT_EQ(ids.size(), 2);
    EXPECT_GT(ids[0], 0);
    EXPECT_NE(ids[0], ids[1]);
}

// "Converter p/ Produção": the batch row and the test document's sending data go, the log says
// so; the next "Transmitir" takes a new number in the production series.
TEST_F(TransmissaoNFeTeste, ConverterParaProducao)
{
    b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_TIP_AMB = 2, CM_NUM_NF = 7, CM_PRT_COL = '135000000000001', CM_DAT_PRT = CURRENT_DATE, "
            "CM_XML_ENTRG = '<NFe/>' WHERE CM_COD_DANFE = ?"),
          {iCod});
    lote(s("AT"));
    // Production has numbers of its own in this series already.
    b.Sql(s("UPDATE TAB_NFE_CFG SET CM_TIP_AMB = '1'"));
    const int iOutro = documento();
    b.Sql(s("UPDATE TAB_CAB_DANFE SET CM_TIP_AMB = 1, CM_NUM_NF = 30 WHERE CM_COD_DANFE = ?"), {iOutro});

    {
        TPrepNFe prep(*b.dm);
        ASSERT_TRUE(prep.Abre(iCod));
        TFrmNovoModuloNFE modulo(*b.dm, b.msg);
        TTransmissaoNFe t(prep, modulo);
        b.msg.respostas = {false};
        t.ConverteProducao();
        EXPECT_EQ(status(), s("AT"));
        EXPECT_EQ(numero(), 7);
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        t.ConverteProducao();
        EXPECT_EQ(b.msg.Textos(),
                  (QStringList{s("Atenção! Os dados dessa NF-e de homologação serão excluídos. Verifique com seu contador as "
                                 "implicações.\rDeseja continuar?"),
                               s("Atenção! Agora essa NF-e deve ser enviada novamente.")}));
        // The preparation holds the document as it is now.
        EXPECT_TRUE(prep.Documento().Cabecalho().Nulo(s("CM_NUM_NF")));
    }
    EXPECT_EQ(status(), s("(nenhum)"));
    EXPECT_EQ(coluna("CM_TIP_AMB").toInt(), 1);
    for (const char* c : {"CM_NUM_NF", "CM_PRT_COL", "CM_DAT_PRT", "CM_XML_ENTRG"})
        EXPECT_TRUE(coluna(c).isNull()) << c;
    QSqlQuery q(b.dm->DBLOG());
    ASSERT_TRUE(q.exec(s("SELECT CM_DESCRICAO FROM TAB_LOG ORDER BY CM_COD_LOG DESC")));
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).toString().contains(s("Cod danfe=") + QString::number(iCod))) << q.value(0).toString().toStdString();

    transmite({false});
    EXPECT_EQ(numero(), 31);
}

// "Enviar por e-mail" sends only an authorised document; each refusal says why.
TEST_F(TransmissaoNFeTeste, EmailSoDeAutorizada)
{
    struct Caso {
        const char* nome;
        const char* sLote;
        bool bSalvar, bDestinatario;
        QList<bool> respostas;
        QStringList esperadas;
    } casos[] = {
        {"destinatário em edição", "", false, true, {},
         {s("Salve ou cancele as alterações nos dados do destinatário antes de enviar a NF-e por e-mail.")}},
        {"salvar pendente", "", true, false, {}, {s("Salve as alterações da NF-e antes de enviá-la por e-mail.")}},
        {"nunca enviada", "", false, false, {}, {s("Só é possível enviar uma NF-e com uso AUTORIZADO.")}},
        {"preparada, desistiu", "PR", false, false, {false}, {s("Deseja enviar essa NF-e por E-MAIL?")}},
        {"preparada", "PR", false, false, {true},
         {s("Deseja enviar essa NF-e por E-MAIL?"), s("Só é possível enviar uma NF-e com uso AUTORIZADO.")}},
        {"enviada", "EV", false, false, {true},
         {s("Deseja enviar essa NF-e por E-MAIL?"), s("Só é possível enviar uma NF-e com uso AUTORIZADO.")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        b.Sql(s("DELETE FROM TAB_LOTE_DANFE"));
        if (*c.sLote)
            lote(s(c.sLote));
        TPrepNFe prep(*b.dm);
        ASSERT_TRUE(prep.Abre(iCod));
        TFrmNovoModuloNFE modulo(*b.dm, b.msg);
        TTransmissaoNFe t(prep, modulo);
        b.msg.ditas.clear();
        b.msg.respostas = c.respostas;
        t.EnviaPorEmail(c.bSalvar, c.bDestinatario);
        EXPECT_EQ(b.msg.Textos(), c.esperadas);
        EXPECT_TRUE(t.Notas.isEmpty());
    }
}

} // namespace
