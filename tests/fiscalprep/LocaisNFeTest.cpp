// The delivery and pick-up places: the register's save checks in their order (each refusal's
// text, nothing stored), the digits kept, an edit; the postal-code lookup against the lookup
// services on loopback; which places a document is offered, the choice and the deletion; and the
// windows offscreen, the selection opening the real register.
#include "core/Instalacao.h"
#include "core/Utf8.h"
#include "fiscal/nfe/preparacao/FrmCadLocEntrega.h"
#include "fiscal/nfe/preparacao/FrmCadLocRetirada.h"
#include "fiscal/nfe/preparacao/FrmSelLocalEntregaRetira.h"
#include "fiscal/nfe/preparacao/LocaisNFe.h"
#include "context/Escolha.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "ui/ModeloConsulta.h"
#include "support/Ambiente.h"
#include "support/Janela.h"
#include "support/RespostasCep.h"
#include "support/ServidorHttp.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// These tests lay rows straight into the place tables with SQL, drive the place record, the
// selection list or their windows, then read back the stored row and the messages shown. Control
// passes through three shared parts of the fixture: the tables, the log b.msg.ditas and the queue
// of answers b.msg.respostas. The log keeps growing, so a test clears it before comparing the
// whole list of messages, and an answer must be queued before the call that asks the question. The
// postal-code tests extend the fixture with loopback servers, configured before the test body
// runs. The window tests arrange what a modal window will do before the click that opens it,
// because that click returns only after the window closes.
class LocaisNFe : public ::testing::Test {
protected:
    TTesteBanco b;
    // Counts the whole table with no filter, so an expected 0 or 1 holds only for rows the test
    // itself laid or saved. The table name is spliced in because SQL cannot bind one as a
    // parameter.
    int linhas(const char* tabela) { return b.Valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt(); }
    // A person's place with a CPF of 11 bare digits. The key comes from the test, and the party
    // that does not apply is passed as 0. Apart from key and party only the neighbourhood varies,
    // so it is what tells rows apart in the lists.
    void entrega(int cod, int cli, int forn, const char* bairro)
    {
        b.Sql(QStringLiteral("INSERT INTO TAB_LOC_ENTRG (CM_COD_LOC, CM_COD_CLI, CM_COD_FOR, CM_FIS_JUR, CM_CNPJ, CM_END, "
                             "CM_NUM_END, CM_BAI, CM_CID, CM_COD_MUN, CM_UF, CM_CEP) VALUES (?, ?, ?, 'F', '11144477735', "
                             "'RUA A', '10', ?, 'São Paulo', '3550308', 'SP', '01310100')"),
              {cod, cli, forn, s(bairro)});
    }
    // A company's place with a CNPJ of 14 bare digits. It names no customer or supplier, which is
    // why the list can offer it to any document.
    void retirada(int cod, const char* bairro)
    {
        b.Sql(QStringLiteral("INSERT INTO TAB_LOC_RETIR (CM_COD_RETIR, CM_FIS_JUR, CM_CNPJ, CM_END, CM_NUM_END, CM_BAI, CM_CID, "
                             "CM_COD_MUN, CM_UF) VALUES (?, 'J', '11222333000181', 'RUA B', '20', ?, 'São Paulo', '3550308', 'SP')"),
              {cod, s(bairro)});
    }
};

} // namespace

TEST_F(LocaisNFe, TheSaveChecksEachFieldInTheFormsOrderAndStoresNothingUntilAllPass)
{
    // One class serves both registers and the flag picks the table, so the same steps must give
    // the same refusals in both.
    for (const bool bRetirada : {false, true}) {
        SCOPED_TRACE(bRetirada ? "pick-up" : "delivery");
        const char* tabela = bRetirada ? "TAB_LOC_RETIR" : "TAB_LOC_ENTRG";
        TLocalNFe l(*b.dm, bRetirada);
        // Key -1 opens a new record for customer 7 and no supplier. The person type F and the
        // state SP are therefore already set before the first step.
        ASSERT_TRUE(l.Abre(-1, 7, 0, QStringLiteral("SP")));
        EXPECT_EQ(l.Texto(QStringLiteral("CM_FIS_JUR")), QStringLiteral("F"));
        EXPECT_EQ(l.Texto(QStringLiteral("CM_UF")), QStringLiteral("SP"));
        // Each step sets one more field; the save is then refused by the next check in order.
        const struct {
            // nullptr in the first step, which saves the record as it was opened.
            const char* coluna;
            const char* valor;
            const char* recusa; // nullptr: saved
            // The column CampoRecusado must name after the refusal.
            const char* campo;
        } passos[] = {
            {nullptr, nullptr, "O endereço deve ser preenchido.", "CM_END"},
            {"CM_END", "RUA DAS FLORES", "O número do endereço deve ser preenchido.", "CM_NUM_END"},
            {"CM_NUM_END", "   ", "O número do endereço deve ser preenchido.", "CM_NUM_END"},
            {"CM_NUM_END", "120", "O bairro deve ser preenchido.", "CM_BAI"},
            {"CM_BAI", "CENTRO", "O município deve ser informado.", "CM_CID"},
            {"CM_CID", "São Paulo", "O CPF/CNPJ deve ser preenchido.", "CM_CNPJ"},
            {"CM_CNPJ", "___.___.___-__", "O CPF/CNPJ deve ser preenchido.", "CM_CNPJ"},
            {"CM_CNPJ", "111.444.777-00", "O CPF informado não é valido.", "CM_CNPJ"},
            // A company with a person's number is checked as a CNPJ.
            {"CM_CNPJ", "111.444.777-35", nullptr, nullptr},
        };
        // The record is never reopened between steps, so values pile up. The blank number of the
        // third step is refused just as the unset one was, and 120 in the fourth lets the save
        // reach the neighbourhood. The city passes on its name alone, as no step sets CM_COD_MUN.
        for (const auto& p : passos) {
            SCOPED_TRACE(p.recusa ? p.recusa : "saved");
            if (p.coluna)
                l.DefineValor(QString::fromLatin1(p.coluna), s(p.valor));
            // The last step needs two saves. With the type switched to J, the 11 digits that are a
            // valid CPF are refused as a CNPJ; the 14-digit number then replaces them and the save
            // below goes through.
            if (!p.recusa) {
                l.DefineValor(QStringLiteral("CM_FIS_JUR"), QStringLiteral("J"));
                b.msg.ditas.clear();
                EXPECT_FALSE(l.Salva());
                EXPECT_EQ(b.msg.Textos(), QStringList{s("O CNPJ informado não é valido.")});
                l.DefineValor(QStringLiteral("CM_CNPJ"), QStringLiteral("11.222.333/0001-81"));
            }
            b.msg.ditas.clear();
            const bool salvo = l.Salva();
            EXPECT_EQ(salvo, p.recusa == nullptr);
            if (p.recusa) {
                // One save shows one message, that of the first check to fail. The assertion also
                // stops the test before the log is indexed when it is empty.
                ASSERT_EQ(b.msg.ditas.size(), 1);
                EXPECT_EQ(b.msg.ditas[0].texto, s(p.recusa));
                EXPECT_EQ(b.msg.ditas[0].titulo, QStringLiteral("Aviso"));
                EXPECT_EQ(l.Cadastro().CampoRecusado(), QString::fromLatin1(p.campo));
                // A refusal leaves the typed values pending in the record, and the next step
                // builds on them.
                EXPECT_TRUE(l.Cadastro().Pendente());
                EXPECT_EQ(linhas(tabela), 0);
            } else
                EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(' ').toStdString();
        }
        const int chave = l.Cadastro().UltimaChave();
        EXPECT_GT(chave, 0);
        // No filter is needed: the count was 0 up to the last step, so this is the one row just
        // saved.
        const QVariantMap r = b.Linha(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(tabela)));
        EXPECT_EQ(r.value(bRetirada ? "CM_COD_RETIR" : "CM_COD_LOC").toInt(), chave);
        // Typed as 11.222.333/0001-81, stored without the punctuation.
        EXPECT_EQ(r.value("CM_CNPJ").toString(), QStringLiteral("11222333000181"));
        EXPECT_EQ(r.value("CM_FIS_JUR").toString(), QStringLiteral("J"));
        EXPECT_EQ(r.value("CM_CID").toString(), s("São Paulo"));
        // The party is checked on the delivery row only; 7 and 0 are the values given to Abre.
        if (!bRetirada) {
            EXPECT_EQ(r.value("CM_COD_CLI").toInt(), 7);
            EXPECT_EQ(r.value("CM_COD_FOR").toInt(), 0);
        }
    }
}

// A company's place with an alphanumeric CNPJ keeps its letters, in capitals; a wrong check
// digit is refused as any wrong CNPJ is.
TEST_F(LocaisNFe, AnAlphanumericCnpjIsStoredInCapitals)
{
    retirada(3, "CENTRO");
    TLocalNFe l(*b.dm, true);
    ASSERT_TRUE(l.Abre(3));
    // In a Qt mask ">" turns what follows into capitals, N requires a letter or digit and 9 a
    // digit. The first twelve places may hold letters while the two check digits stay numeric.
    EXPECT_EQ(l.MascaraDocumento(), QStringLiteral(">NN.NNN.NNN/NNNN-99;_"));
    // Only the last check digit differs from the number accepted below, 36 against 35, so the
    // letters cannot be what is refused.
    l.DefineValor(QStringLiteral("CM_CNPJ"), QStringLiteral("12.ABC.345/01DE-36"));
    EXPECT_FALSE(l.Salva());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("O CNPJ informado não é valido.")});
    b.msg.ditas.clear();
    // The value goes straight into the record and not through a masked field, so the capitals
    // found in the table come from the record's own handling.
    l.DefineValor(QStringLiteral("CM_CNPJ"), QStringLiteral("12.abc.345/01de-35"));
    ASSERT_TRUE(l.Salva()) << b.msg.Textos().join(' ').toStdString();
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_CNPJ FROM TAB_LOC_RETIR WHERE CM_COD_RETIR = 3")).toString(),
              QStringLiteral("12ABC34501DE35"));
}

TEST_F(LocaisNFe, AStoredPlaceOpensIntoEditAndAMissingOneIsSaid)
{
    entrega(4, 7, 0, "CENTRO");
    TLocalNFe l(*b.dm, false);
    ASSERT_TRUE(l.Abre(4));
    // Opening an existing key goes straight to editing, with no separate call to start it.
    EXPECT_EQ(l.Cadastro().Estado(), TEstadoCadastro::Editando);
    // The mask follows the stored person type: F gives the CPF mask.
    EXPECT_EQ(l.MascaraDocumento(), QStringLiteral("999.999.999-99;_"));
    l.DefineValor(QStringLiteral("CM_BAI"), QStringLiteral("BELA VISTA"));
    l.DefineValor(QStringLiteral("CM_CEP"), QStringLiteral("01310-200"));
    ASSERT_TRUE(l.Salva()) << b.msg.Textos().join(' ').toStdString();
    EXPECT_EQ(linhas("TAB_LOC_ENTRG"), 1);
    const QVariantMap r = b.Linha(QStringLiteral("SELECT CM_BAI, CM_CEP, CM_COD_CLI FROM TAB_LOC_ENTRG WHERE CM_COD_LOC = 4"));
    EXPECT_EQ(r.value("CM_BAI").toString(), QStringLiteral("BELA VISTA"));
    EXPECT_EQ(r.value("CM_CEP").toString(), QStringLiteral("01310200"));
    // Abre received the key alone, yet the save keeps the customer already in the row.
    EXPECT_EQ(r.value("CM_COD_CLI").toInt(), 7);

    // Closing with a typed change asks; No keeps what is stored.
    ASSERT_TRUE(l.Abre(4));
    l.DefineValor(QStringLiteral("CM_BAI"), QStringLiteral("LIBERDADE"));
    b.msg.ditas.clear();
    // No answer is queued in this test, so the question counts as answered No. Fecha still returns
    // true: the record may close, and the change is dropped.
    EXPECT_TRUE(l.Fecha());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("As alterações do LOCAL de ENTREGA não foram salvas. Deseja salvar as alterações?")});
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_BAI FROM TAB_LOC_ENTRG")).toString(), QStringLiteral("BELA VISTA"));

    TLocalNFe outro(*b.dm, false);
    // A key that is not in the table makes Abre return false. A second object is used, so nothing
    // left over from the first can affect the result.
    EXPECT_FALSE(outro.Abre(99));
}

TEST_F(LocaisNFe, ADocumentIsOfferedItsPartysDeliveryPlacesAndEveryPickUpPlace)
{
    entrega(1, 7, 0, "DO CLIENTE 7");
    entrega(2, 8, 0, "DO CLIENTE 8");
    entrega(3, 0, 5, "DO FORNECEDOR 5");
    entrega(4, 7, 0, "OUTRO DO 7");
    retirada(1, "RETIRADA A");
    retirada(2, "RETIRADA B");
    TSelLocaisNFe sel(*b.dm);
    // Reads the neighbourhoods through the model, as a grid would. The result is compared as an
    // ordered list, so the order of the rows counts as well as their presence.
    const auto bairros = [&] {
        QStringList l;
        for (int i = 0; i < sel.Linhas(); ++i)
            l << sel.Modelo().index(i, TSelLocaisNFe::ColBairro).data().toString();
        return l;
    };
    const struct {
        const char* caso;
        bool bRetirada;
        // 0 means that the document has no such party.
        int cli, forn;
        QStringList esperados;
    } casos[] = {
        {"customer 7", false, 7, 0, {QStringLiteral("DO CLIENTE 7"), QStringLiteral("OUTRO DO 7")}},
        {"customer 8", false, 8, 0, {QStringLiteral("DO CLIENTE 8")}},
        {"a supplier's document", false, 0, 5, {QStringLiteral("DO FORNECEDOR 5")}},
        {"the customer first when both are named", false, 8, 5, {QStringLiteral("DO CLIENTE 8")}},
        {"pick-up, whatever the party", true, 8, 0, {QStringLiteral("RETIRADA A"), QStringLiteral("RETIRADA B")}},
    };
    // The same list object is loaded again for each case, so Carrega must replace the previous
    // rows and not add to them. With customer 8 and supplier 5 the result is place 2 alone; place
    // 3 of the supplier is left out.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        sel.Carrega(c.bRetirada, c.cli, c.forn);
        EXPECT_EQ(bairros(), c.esperados);
    }
    sel.Carrega(false, 7, 0);
    EXPECT_EQ(sel.Modelo().index(0, TSelLocaisNFe::ColPessoa).data().toString(), s("Física"));
    EXPECT_EQ(sel.Modelo().headerData(TSelLocaisNFe::ColDocumento, Qt::Horizontal).toString(), QStringLiteral("CNPJ/CPF"));
    // The list stays on the pick-up places from here on: row 0 is key 1 and row 1 is key 2.
    sel.Carrega(true, 0, 0);
    EXPECT_EQ(sel.Modelo().index(0, TSelLocaisNFe::ColPessoa).data().toString(), s("Jurídica"));

    // The choice, and none.
    b.msg.ditas.clear();
    // Row -1 is how a grid with no current row reports itself. The refusal leaves the choice
    // empty.
    EXPECT_FALSE(sel.Seleciona(-1));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum local selecionado.")});
    EXPECT_FALSE(sel.Escolha());
    EXPECT_TRUE(sel.Seleciona(1));
    // The choice is the key of the place and not its row: row 1 gives key 2.
    EXPECT_EQ(sel.Escolha(), 2);

    // Deleting asks first; No keeps the place.
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    EXPECT_FALSE(sel.Exclui(0));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Deseja excluir o local selecionado?")});
    EXPECT_EQ(linhas("TAB_LOC_RETIR"), 2);
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    // The row goes first and the success message follows the question in the log. Row 0 was key 1,
    // so the query below lists key 2 only.
    EXPECT_TRUE(sel.Exclui(0));
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Deseja excluir o local selecionado?"), s("Local excluído com sucesso.")}));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT LIST(CM_COD_RETIR) FROM TAB_LOC_RETIR")).toString(), QStringLiteral("2"));
    // The list has already dropped the deleted place, with no new call to Carrega.
    EXPECT_EQ(bairros(), QStringList{QStringLiteral("RETIRADA B")});
}

namespace {

// The question asked before an address is overwritten. The \r is part of the text and has to match
// too.
const char* const kSubstituiLocais = "As informações existentes (Endereço, Bairro, Cidade e UF) serão substituídas.\rDeseja continuar?";

// Points both lookup services at loopback servers, so a test decides each reply and can read the
// requests that arrived.
class LocaisNFeCep : public LocaisNFe {
protected:
    TServidorHttp servico1, servico2;
    // The addresses exist only once the servers do, so they are written to the configuration here,
    // before any lookup reads it.
    void SetUp() override
    {
        Instalacao::GravaConfig(s("CEP/Servico1"), servico1.Endereco(s("/web_cep.php")));
        Instalacao::GravaConfig(s("CEP/HostServico2"), servico2.Endereco());
        Instalacao::GravaConfig(s("CEP/Usuario"), s("OFICINA"));
        Instalacao::GravaSegredo(s("CEP/Senha"), s("segredo"));
        Instalacao::GravaConfig(s("CEP/TempoLimite"), 1);
        // The second service answers "not found" throughout, so a filled address can only have
        // come from the first.
        servico2.Responde("/site/webservice.php/ws/cep", {200, RespostaServico2(s("CEP não encontrado"))});
    }
    // Sets the first service's reply; "1" reports a known code and "0" an unknown one. Only city
    // and state vary, while the street and neighbourhood the tests expect come with the reply.
    void responde(const QString& cidade, const QString& uf, const char* resultado = "1")
    {
        servico1.Responde("/web_cep.php",
                          {200, RespostaServico1(QString::fromLatin1(resultado), cidade, uf), "text/xml; charset=iso-8859-1"});
    }
};

} // namespace

TEST_F(LocaisNFeCep, TheLookupFillsTheAddressAndAnUnknownCityKeepsTheCode)
{
    entrega(4, 7, 0, "CENTRO");
    // Curitiba, PR differs from what the service returns, so a field the lookup failed to change,
    // or changed when it should not, shows up.
    b.Sql(QStringLiteral("UPDATE TAB_LOC_ENTRG SET CM_CID = 'Curitiba', CM_COD_MUN = '4106902', CM_UF = 'PR'"));
    const struct {
        const char* caso;
        const char* cidade; // what the service answers ("": it does not know the code)
        bool achou;
        // What the record must hold after the lookup; nothing is saved.
        const char* cidadeGravada, *codMun, *bairro;
    } casos[] = {
        {"found", "São Paulo", true, "São Paulo", "3550308", "BELA VISTA"},
        {"city missing from the municipality table", "Vila Que Não Existe", true, "Vila Que Não Existe", "4106902",
         "BELA VISTA"},
        {"not found", "", false, "Curitiba", "4106902", "CENTRO"},
    };
    // In the second case the service knows the postal code but the municipality table lacks the
    // city: the name changes to the new one while the code stays at 4106902, the value already
    // stored.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        if (*c.cidade)
            responde(s(c.cidade), QStringLiteral("SP"));
        else
            responde(s("X"), QStringLiteral("SP"), "0");
        // Each case reads row 4 afresh. As no case saves, each one starts from Curitiba again.
        TLocalNFe l(*b.dm, false);
        ASSERT_TRUE(l.Abre(4));
        l.DefineValor(QStringLiteral("CM_CEP"), QStringLiteral("01310-100"));
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        EXPECT_EQ(l.PesquisaCEPLocal(), c.achou);
        ASSERT_FALSE(b.msg.ditas.isEmpty());
        // The question comes first in both outcomes; after a failed lookup the log also holds the
        // refusal, which is why that one is read as the last message.
        EXPECT_EQ(b.msg.ditas.first().texto, s(kSubstituiLocais));
        EXPECT_EQ(l.Texto(QStringLiteral("CM_CID")), s(c.cidadeGravada));
        EXPECT_EQ(l.Texto(QStringLiteral("CM_COD_MUN")), s(c.codMun));
        EXPECT_EQ(l.Texto(QStringLiteral("CM_BAI")), s(c.bairro));
        if (c.achou) {
            EXPECT_EQ(l.Texto(QStringLiteral("CM_END")), QStringLiteral("Avenida Paulista"));
            EXPECT_EQ(l.Texto(QStringLiteral("CM_UF")), QStringLiteral("SP"));
            // A hit moves the focus on to the house number; a miss sends it back to the postal
            // code.
            EXPECT_EQ(l.sCampoFoco, QStringLiteral("CM_NUM_END"));
        } else {
            EXPECT_EQ(b.msg.Textos().last(), s("O CEP informado está incorreto ou não foi localizado."));
            EXPECT_EQ(l.Texto(QStringLiteral("CM_END")), QStringLiteral("RUA A"));
            EXPECT_EQ(l.Texto(QStringLiteral("CM_UF")), QStringLiteral("PR"));
            EXPECT_EQ(l.sCampoFoco, QStringLiteral("CM_CEP"));
        }
        // The request carries the code without its hyphen, whether or not it was found.
        EXPECT_TRUE(servico1.pedidos.last().corpo.contains("01310100"));
        l.Cadastro().Cancela();
    }

    // No postal code, or No to the question: no service is asked.
    servico1.pedidos.clear();
    TLocalNFe l(*b.dm, false);
    ASSERT_TRUE(l.Abre(4));
    // A mask holding nothing but its blanks counts as empty. It is refused before the question
    // about replacing the address.
    l.DefineValor(QStringLiteral("CM_CEP"), QStringLiteral("_____-___"));
    b.msg.ditas.clear();
    EXPECT_FALSE(l.PesquisaCEPLocal());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum CEP informado.")});
    EXPECT_EQ(l.sCampoFoco, QStringLiteral("CM_CEP"));
    l.DefineValor(QStringLiteral("CM_CEP"), QStringLiteral("01310-100"));
    b.msg.ditas.clear();
    b.msg.respostas = {false};
    EXPECT_FALSE(l.PesquisaCEPLocal());
    EXPECT_EQ(b.msg.Textos(), QStringList{s(kSubstituiLocais)});
    // The previous call left CM_CEP here, so each lookup must start by clearing the field to
    // focus.
    EXPECT_TRUE(l.sCampoFoco.isEmpty());
    EXPECT_TRUE(servico1.pedidos.isEmpty());
}

namespace {

// Runs `acao` once on the next modal window of class T, when it shows over the test.
template <class T>
void NaProximaJanelaLocais(std::function<void(T*)> acao)
{
    // On the heap because it has to outlive this call: it first finds the window later, inside the
    // event loop the modal window runs. Call this before the click that opens the window. If no
    // such window shows, the action never runs, so callers check a flag of their own.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, acao] {
        // A modal window of another class gives null here, and the timer goes on polling.
        auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible())
            return;
        // Stopped before the action runs. The action may open a further modal window, whose event
        // loop would otherwise fire this timer again.
        timer->stop();
        timer->deleteLater();
        acao(w);
    });
    timer->start();
}

} // namespace

TEST_F(LocaisNFe, TheSelectionWindowOpensTheRegisterForTheDocumentsPartyAndHandsBackTheChoice)
{
    // Belongs to another customer, so the list opened for customer 7 must start empty.
    entrega(1, 8, 0, "DO CLIENTE 8");
    QString ufPedida;
    // Stands in for the municipality window. The zero-delay timer puts off the choice until events
    // are processed, when the dialog is already open and its sUF property can be read.
    Janelas::TRegistro municipios(s("TFrmSelMunicipio"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        QTimer::singleShot(0, d, [d, &ufPedida] {
            ufPedida = d->property("sUF").toString();
            d->setProperty(Janelas::kPropriedadeEscolha, QVariant::fromValue(TMunicipio{s("RJ"), s("3304557"), s("Rio de Janeiro")}));
            d->accept();
        });
        return d;
    });
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmSelLocalEntregaRetira>(j, s("TFrmSelLocalEntregaRetira"), *b.dm, nullptr,
                                                       {{"bLocRetirada", false}, {"icodCli", 7}, {"iCodFor", 0}});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), s("SELECIONAR LOCAL"));
    EXPECT_EQ(w->GridLocais->model()->rowCount(), 0);

    // "Selecionar" with no place.
    w->BtnSelecionar->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum local selecionado.")});
    EXPECT_TRUE(w->isVisible());

    // "Novo": the delivery register, typed in as a user would, for customer 7.
    bool viuRegistro = false;
    // Armed before the click on "Novo", which does not return until the register has closed.
    NaProximaJanelaLocais<TFrmCadLocEntrega>([&](TFrmCadLocEntrega* r) {
        viuRegistro = true;
        EXPECT_EQ(r->windowTitle(), s("CADASTRO DE LOCAIS DE ENTREGA"));
        r->CmbFisJur->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the
        // user, so it is emitted by hand. It must come before the number is typed: the CPF mask
        // has room for 11 characters and the CNPJ here has 14.
        emit r->CmbFisJur->activated(1);
        EXPECT_EQ(r->EdtCNPJ->inputMask(), QStringLiteral(">NN.NNN.NNN/NNNN-99;_")); // letters too, for an alphanumeric CNPJ
        DigitaEm(r->EdtCNPJ, QStringLiteral("11222333000181"));
        DigitaEm(r->EdtEnd, QStringLiteral("RUA NOVA"));
        DigitaEm(r->EdtNum, QStringLiteral("5"));
        DigitaEm(r->EdtBairro, QStringLiteral("CENTRO"));
        r->ImgMunicipio->click();
        EXPECT_EQ(r->EdtCidade->text(), s("Rio de Janeiro"));
        EXPECT_EQ(r->CmbUF->currentText(), QStringLiteral("RJ"));
        r->BtnSalvar->click();
        EXPECT_FALSE(r->isVisible()) << b.msg.Textos().join(' ').toStdString();
    });
    w->BtnNovo->click();
    // Without this flag a register that never opened would skip the checks above unnoticed.
    EXPECT_TRUE(viuRegistro);
    const QVariantMap r = b.Linha(QStringLiteral("SELECT * FROM TAB_LOC_ENTRG WHERE CM_COD_CLI = 7"));
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(r.value("CM_CNPJ").toString(), QStringLiteral("11222333000181"));
    EXPECT_EQ(r.value("CM_FIS_JUR").toString(), QStringLiteral("J"));
    // The code was typed nowhere: it arrived with the chosen municipality.
    EXPECT_EQ(r.value("CM_COD_MUN").toString(), QStringLiteral("3304557"));
    EXPECT_EQ(r.value("CM_UF").toString(), QStringLiteral("RJ"));

    // Listed now; "Alterar" opens it with its own party, untouched closing asks nothing.
    ASSERT_EQ(w->GridLocais->model()->rowCount(), 1);
    b.msg.ditas.clear();
    bool viuAlteracao = false;
    NaProximaJanelaLocais<TFrmCadLocEntrega>([&](TFrmCadLocEntrega* a) {
        viuAlteracao = true;
        EXPECT_EQ(a->iCod, r.value("CM_COD_LOC").toInt());
        EXPECT_EQ(a->iCodCli, 7);
        EXPECT_EQ(a->EdtEnd->text(), QStringLiteral("RUA NOVA"));
        a->BtnFechar->click();
        EXPECT_FALSE(a->isVisible());
    });
    w->BtnAlterar->click();
    EXPECT_TRUE(viuAlteracao);
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << b.msg.Textos().join(' ').toStdString();

    // Enter on the grid hands it back.
    ASSERT_EQ(w->GridLocais->model()->rowCount(), 1);
    // Neither adding nor altering a place counts as choosing it.
    EXPECT_FALSE(w->Selecao.Escolha());
    // The key press acts on the current row, so focus and row are set first.
    w->GridLocais->setFocus();
    w->GridLocais->setCurrentIndex(w->GridLocais->model()->index(0, 0));
    QTest::keyClick(w->GridLocais, Qt::Key_Return);
    EXPECT_EQ(w->result(), QDialog::Accepted);
    EXPECT_EQ(w->Selecao.Escolha(), r.value("CM_COD_LOC").toInt());
}

TEST_F(LocaisNFe, ThePickUpRegisterEditsThePlaceItIsGivenAndAsksBeforeLosingAChange)
{
    retirada(3, "CENTRO");
    std::unique_ptr<QDialog> j;
    auto* w = MostraJanela<TFrmCadLocRetirada>(j, s("TFrmCadLocRetirada"), *b.dm, nullptr, {{"iCod", 3}});
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), s("CADASTRO DE LOCAIS DE RETIRADA"));
    EXPECT_EQ(w->GrpLocal->title(), s("NOVO LOCAL DE RETIRADA - INFORME"));
    EXPECT_EQ(w->EdtBairro->text(), QStringLiteral("CENTRO"));
    // The combo spells the type without an accent, unlike the list, which shows "Jurídica".
    EXPECT_EQ(w->CmbFisJur->currentText(), QStringLiteral("Juridica"));
    EXPECT_EQ(w->EdtCNPJ->text(), QStringLiteral("11.222.333/0001-81"));

    // A refused save keeps the window and what was typed.
    w->EdtNum->setFocus();
    // Cleared with a key press because QLineEdit emits textEdited for the user's changes and not
    // for setText.
    w->EdtNum->selectAll();
    QTest::keyClick(w->EdtNum, Qt::Key_Backspace);
    w->BtnSalvar->click();
    EXPECT_EQ(b.msg.Textos(), QStringList{s("O número do endereço deve ser preenchido.")});
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->EdtNum->hasFocus());

    // Esc asks; Yes saves.
    DigitaEm(w->EdtNum, QStringLiteral("77"));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    // Esc takes the same question as closing the record. Yes saves first, and the window closes
    // because 77 passes the check that refused the empty number.
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_EQ(b.msg.Textos(), QStringList{s("As alterações do LOCAL de RETIRADA não foram salvas. Deseja salvar as alterações?")});
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_NUM_END FROM TAB_LOC_RETIR WHERE CM_COD_RETIR = 3")).toString(),
              QStringLiteral("77"));
}
