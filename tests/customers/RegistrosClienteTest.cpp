// The small customer registers: marketing origins (capitals, no repeats, deletion only when unused)
// and their report read back from the PDF; customer groups (capitals, repeats allowed, no typing
// over stored rows, deletion only when unused); portfolio due days (at most 11, none after Yes,
// the right to screen 11); billing addresses (new and changed rows, phones and CEP normalised,
// the postal-code lookup with its street types and municipalities). Windows are driven by name.
#include "customers/CadGrpCli.h"
#include "customers/CadMktCli.h"
#include "customers/DiasVenc.h"
#include "customers/EndCobr.h"
#include "customers/FrmDiasVenc.h"
#include "customers/FrmEndCobr.h"
#include "customers/FrmRelatMktCli.h"
#include "customers/Frmcadgrpcli.h"
#include "ui/FrmCadastro.h"
#include "context/Escolha.h"
#include "context/Janelas.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Pdf.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <QComboBox>
#include <QSqlQuery>
#include <QSqlError>

namespace {

class Registros : public ::testing::Test {
protected:
    TTesteBanco b;
    // A customer of the test's own, code 500 and up.
    void cliente(int cod, const QVariant& mkt = {}, const QVariant& grp = {}, const QDate& cadastro = QDate(2024, 3, 10))
    {
        QSqlQuery q(b.dm->DBAUTO());
        q.prepare(s("INSERT INTO TAB_CAD_CLI (CM_COD_CLI, CM_RAZ_SOC, CM_COD_MKT, CM_COD_GRP, CM_DAT_CAD) VALUES (?, ?, ?, ?, ?)"));
        q.addBindValue(cod);
        q.addBindValue(s("CLIENTE %1").arg(cod));
        q.addBindValue(mkt);
        q.addBindValue(grp);
        q.addBindValue(cadastro);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    QVariant valor(const QString& sql) { return b.Valor(sql); }
    int conta(const QString& sql) { return valor(sql).toInt(); }
};

// ---- marketing origins ----------------------------------------------------------------------

TEST_F(Registros, MarketingEmMaiusculasColideComOMesmoTextoERecusaEmBranco)
{
    TCadMktCli m(*b.dm);
    TCadastro& c = m.Cadastro();
    c.Abre();
    c.Novo();
    c.DefineValor(s("CM_DES_CRI"), s("indicação"));
    ASSERT_TRUE(c.Salva());
    EXPECT_EQ(valor(s("SELECT CM_DES_CRI FROM TAB_CAD_MKT WHERE CM_COD_MKT = 1")).toString(), s("INDICAÇÃO"));
    c.Novo();
    c.DefineValor(s("CM_DES_CRI"), s("INDICAÇÃO"));
    EXPECT_FALSE(c.Salva());
    c.DefineValor(s("CM_DES_CRI"), s(""));
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Esse marketing já foi cadastrado. O programa não permite marketing repetido."),
                                           s("A descrição deve ser informada.")}));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_MKT")), 1);
}

TEST_F(Registros, MarketingUsadoNaoSaiELivreSaiDepoisDaPergunta)
{
    b.Sql(s("INSERT INTO TAB_CAD_MKT (CM_COD_MKT, CM_DES_CRI) VALUES (1, 'JORNAL')"));
    b.Sql(s("INSERT INTO TAB_CAD_MKT (CM_COD_MKT, CM_DES_CRI) VALUES (2, 'RADIO')"));
    cliente(500, 1);
    TCadMktCli m(*b.dm);
    m.Cadastro().Abre();
    EXPECT_FALSE(m.Exclui()); // JORNAL, in use
    m.Cadastro().Proximo();
    b.msg.respostas = {true};
    EXPECT_TRUE(m.Exclui());
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Esse marketing está sendo utilizado. Realoque os clientes para poder excluí-lo."),
                                           s("Deseja excluir esse: COMO NOS CONHECEU?"), s("Excluído com sucesso.")}));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_MKT")), 1);
}

TEST_F(Registros, JanelaDoMarketingPerguntaAoFecharESalva)
{
    QDialog* j = Janelas::Cria(s("TFrmCadMktCli"), *b.dm, nullptr);
    ASSERT_NE(j, nullptr);
    j->show();
    j->findChild<QPushButton*>(s("BtnNovo"))->click();
    auto* g = j->findChild<TGradeCadastro*>(s("Grade"));
    g->model()->setData(g->currentIndex(), s("google"));
    b.msg.respostas = {true};
    j->close();
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(b.msg.Textos().value(0), s("Deseja salvar as alterações?"));
    EXPECT_EQ(valor(s("SELECT CM_DES_CRI FROM TAB_CAD_MKT")).toString(), s("GOOGLE"));
    delete j;
}

// The report counts customers per origin in the period; an origin without customers there is left
// out, and the count of registered customers takes those without origin too.
TEST_F(Registros, RelatorioDeMarketingContaPorPeriodoENoPDF)
{
    b.Sql(s("INSERT INTO TAB_CAD_MKT (CM_COD_MKT, CM_DES_CRI) VALUES (1, 'JORNAL')"));
    b.Sql(s("INSERT INTO TAB_CAD_MKT (CM_COD_MKT, CM_DES_CRI) VALUES (2, 'RADIO')"));
    b.Sql(s("INSERT INTO TAB_CAD_MKT (CM_COD_MKT, CM_DES_CRI) VALUES (3, 'NUNCA USADO')"));
    cliente(500, 1, {}, QDate(2024, 3, 1));
    cliente(501, 1, {}, QDate(2024, 3, 31));
    cliente(502, 2, {}, QDate(2024, 3, 15));
    cliente(503, 2, {}, QDate(2024, 4, 1));
    cliente(504, 2, {}, QDate(2024, 2, 1));
    cliente(505, {}, {}, QDate(2024, 3, 20));
    TRelatMktCli r(*b.dm);
    const int todos = conta(s("SELECT COUNT(*) FROM TAB_CAD_CLI"));
    EXPECT_EQ(r.ClientesCadastrados(), todos);
    auto linhas = r.Linhas();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas.at(0).sDescricao, s("JORNAL"));
    EXPECT_EQ(linhas.at(1).iResultado, 3);

    r.bIgnorarPeriodo = false;
    r.dDe = QDate(2024, 1, 1);
    r.DefineMes(3);
    EXPECT_EQ(r.dAte, QDate(2024, 3, 31));
    linhas = r.Linhas();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas.at(0).sDescricao, s("RADIO")); // fewest first
    EXPECT_EQ(linhas.at(0).iResultado, 1);
    EXPECT_EQ(linhas.at(1).iResultado, 2);
    EXPECT_EQ(r.ClientesCadastrados(), 4);

    EXPECT_FALSE(r.DefineDe(QDate(2024, 4, 1)));
    EXPECT_FALSE(r.DefineAte(QDate(2024, 2, 29)));
    EXPECT_EQ(r.dDe, QDate(2024, 3, 1));
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("A data \"DE\" não pode ser maior que a data \"ATÉ\"."),
                                           s("A data de ATÉ não pode ser menor que a data \"DE\".")}));

    const QString pdf = b.inst.Caminho(s("marketing"));
    ASSERT_TRUE(r.GeraPDF(pdf)) << r.Erro().toStdString();
    const QString texto = Pdf::Texto(pdf + s(".PDF"));
    EXPECT_TRUE(texto.contains(s("RELATÓRIO MARKETING CLIENTES"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(s("De 01/03/2024 até 31/03/2024")));
    EXPECT_TRUE(texto.contains(QRegularExpression(s("RADIO\\s+1"))));
    EXPECT_TRUE(texto.contains(QRegularExpression(s("JORNAL\\s+2"))));
    EXPECT_FALSE(texto.contains(s("NUNCA USADO")));
    EXPECT_TRUE(texto.contains(QRegularExpression(s("Clientes cadastrados:\\s+4"))));
}

TEST_F(Registros, JanelaDoRelatorioMostraRankingEContagem)
{
    b.Sql(s("INSERT INTO TAB_CAD_MKT (CM_COD_MKT, CM_DES_CRI) VALUES (1, 'JORNAL')"));
    cliente(500, 1);
    QDialog* j = Janelas::Cria(s("TFrmRelatMktCli"), *b.dm, nullptr);
    ASSERT_NE(j, nullptr);
    auto* rank = j->findChild<QStandardItemModel*>(s("ModRank"));
    ASSERT_EQ(rank->rowCount(), 1);
    EXPECT_EQ(rank->item(0, 0)->text(), s("JORNAL"));
    EXPECT_EQ(rank->item(0, 1)->text(), s("1"));
    EXPECT_EQ(j->findChild<TGraficoPizza*>(s("Grafico"))->Fatias().size(), 1);
    EXPECT_EQ(j->findChild<QLabel*>(s("LblCliCad"))->text(),
              s("Clientes cadastrados: %1").arg(conta(s("SELECT COUNT(*) FROM TAB_CAD_CLI"))));
    delete j;
}

// ---- customer groups --------------------------------------------------------------------------

TEST_F(Registros, GruposEmMaiusculasRepetidosPermitidosEUsadosNaoSaem)
{
    TCadGrpCli g(*b.dm);
    TCadastro& c = g.Cadastro();
    c.Abre();
    for (int i = 0; i < 2; ++i) {
        c.Novo();
        c.DefineValor(s("CM_DES_GRP"), s("oficinas parceiras"));
        ASSERT_TRUE(c.Salva());
    }
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_GRP WHERE CM_DES_GRP = 'OFICINAS PARCEIRAS'")), 2);
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Grupo salvo com sucesso "), s("Grupo salvo com sucesso ")}));
    // A stored row is not typed over.
    EXPECT_FALSE(c.DefineValor(s("CM_DES_GRP"), s("OUTRO")));
    c.Novo();
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(b.msg.Textos().last(), s("Descrição do Grupo deve ser preenchida"));
    c.Cancela();

    cliente(500, {}, 1);
    b.msg.ditas.clear();
    c.Primeiro();
    EXPECT_FALSE(g.Exclui());
    c.Proximo();
    b.msg.respostas = {true};
    EXPECT_TRUE(g.Exclui());
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Esse grupo está sendo utilizado e por isso não pode ser excluído."),
                                           s("Deseja excluir esse grupo?"), s("Excluído com sucesso.")}));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_CAD_GRP")), 1);
}

TEST_F(Registros, JanelaDeGruposAbreLinhaNovaNaGradeVaziaESoAceitaDigitarNela)
{
    b.Sql(s("INSERT INTO TAB_CAD_GRP (CM_COD_GRP, CM_DES_GRP) VALUES (1, 'FROTAS')"));
    auto* j = qobject_cast<Tfrmcadgrpcli*>(Janelas::Cria(s("Tfrmcadgrpcli"), *b.dm, nullptr));
    ASSERT_NE(j, nullptr);
    j->show();
    auto* g = j->findChild<TGradeCadastro*>(s("Grade"));
    EXPECT_FALSE(g->model()->flags(g->model()->index(0, 0)) & Qt::ItemIsEditable);
    j->findChild<QPushButton*>(s("BtnNovo"))->click();
    EXPECT_TRUE(g->model()->flags(g->model()->index(1, 0)) & Qt::ItemIsEditable);
    g->model()->setData(g->model()->index(1, 0), s("taxis"));
    j->findChild<QPushButton*>(s("BtnSalvar"))->click();
    EXPECT_EQ(valor(s("SELECT CM_DES_GRP FROM TAB_CAD_GRP WHERE CM_COD_GRP = 2")).toString(), s("TAXIS"));
    delete j;
}

// ---- portfolio due days -------------------------------------------------------------------------

TEST_F(Registros, DiasDeVencimentoAteOnzeNenhumDepoisDoSimEDia31Ignorado)
{
    cliente(500);
    TDiasVenc d(*b.dm);
    QList<int> onze{1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21};
    ASSERT_TRUE(d.Atualiza(500, onze));
    EXPECT_EQ(valor(s("SELECT CM_DIA_FCH FROM TAB_CAD_CLI WHERE CM_COD_CLI = 500")).toString(), s("01;03;05;07;09;11;13;15;17;19;21"));
    EXPECT_FALSE(d.Atualiza(500, onze + QList<int>{30}));
    EXPECT_EQ(b.msg.Textos().last(), s("Selecione no maximo 11 dias para vencimento."));
    b.msg.respostas = {false};
    EXPECT_FALSE(d.Atualiza(500, {}));
    b.msg.respostas = {true};
    EXPECT_TRUE(d.Atualiza(500, {}));
    EXPECT_EQ(valor(s("SELECT CM_DIA_FCH FROM TAB_CAD_CLI WHERE CM_COD_CLI = 500")).toString(), QString());
    EXPECT_EQ(TDiasVenc::Dias(s("05;31;15")), (QList<int>{5, 15}));
    EXPECT_EQ(TDiasVenc::Texto({25, 5, 15, 5}), s("05;15;25"));
}

TEST_F(Registros, DiasDeVencimentoPedemODireitoDaTela11)
{
    cliente(500);
    b.Sql(s("UPDATE TAB_CAD_CLI SET CM_DIA_FCH = '10' WHERE CM_COD_CLI = 500"));
    b.dm->iCodLogado = 900;
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (90001, 900, 11, 1)"));
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (90002, 900, 56, 1)"));
    TDiasVenc d(*b.dm);
    EXPECT_FALSE(d.Atualiza(500, {20}));
    EXPECT_EQ(b.msg.Textos().last(), s("Os dias de vencimento da carteira não foram alterados."));
    EXPECT_EQ(valor(s("SELECT CM_DIA_FCH FROM TAB_CAD_CLI WHERE CM_COD_CLI = 500")).toString(), s("10"));
    b.Sql(s("UPDATE TAB_CAD_PER SET CM_PER_USR = 0 WHERE CM_COD_PER = 90001"));
    EXPECT_TRUE(d.Atualiza(500, {20}));
    EXPECT_EQ(b.msg.Textos().last(), s("Os dias de vencimento da carteira foram alterados com sucesso."));
}

TEST_F(Registros, JanelaDosDiasMarcaOsGuardadosEFechaComOK)
{
    cliente(500);
    QDialog* j = Janelas::Cria(s("TFrmDiasVenc"), *b.dm, nullptr);
    ASSERT_NE(j, nullptr);
    j->setProperty("iCodcli", 500);
    j->setProperty("sVenc", s("05;15;31"));
    j->show();
    auto* lista = j->findChild<QListWidget*>(s("LstDias"));
    ASSERT_EQ(lista->count(), 30);
    EXPECT_EQ(lista->item(4)->checkState(), Qt::Checked);
    EXPECT_EQ(lista->item(14)->checkState(), Qt::Checked);
    EXPECT_EQ(lista->item(0)->checkState(), Qt::Unchecked);
    lista->item(24)->setCheckState(Qt::Checked);
    j->findChild<QPushButton*>(s("BtnAtualizar"))->click();
    EXPECT_EQ(j->result(), QDialog::Accepted);
    EXPECT_EQ(valor(s("SELECT CM_DIA_FCH FROM TAB_CAD_CLI WHERE CM_COD_CLI = 500")).toString(), s("05;15;25"));
    delete j;
}

// ---- billing addresses ---------------------------------------------------------------------------

TEST_F(Registros, EnderecoNovoEAlteradoComTelefonesECEPNormalizados)
{
    cliente(500);
    b.Sql(s("INSERT INTO TAB_END_CLI_CBR (CM_COD_END, CM_COD_CLI, CM_LGR_DRO) VALUES (4, 777, 'OUTRO')"));
    TEndCobr e(*b.dm);
    e.Abre(500, -1);
    TCadastro& c = e.Cadastro();
    EXPECT_EQ(c.Estado(), TEstadoCadastro::Inserindo);
    c.DefineValor(s("CM_LGR_DRO"), s("DAS FLORES"));
    c.DefineValor(s("CM_CEP_CLI"), s("01310-100"));
    c.DefineValor(s("CM_TEL1"), s("11 3333 4444"));
    ASSERT_TRUE(e.Salva());
    QSqlQuery q(b.dm->DBAUTO());
    ASSERT_TRUE(q.exec(s("SELECT CM_COD_CLI, CM_COD_PAIS, CM_CEP_CLI, CM_TEL1 FROM TAB_END_CLI_CBR WHERE CM_COD_END = 5")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 500);
    EXPECT_EQ(q.value(1).toString(), s("01058"));
    EXPECT_EQ(q.value(2).toString(), s("01310100"));
    EXPECT_EQ(q.value(3).toString(), s("(11) 3333-4444"));

    TEndCobr outra(*b.dm);
    outra.Abre(500, 5);
    EXPECT_EQ(outra.Cadastro().Estado(), TEstadoCadastro::Editando);
    EXPECT_EQ(outra.Cadastro().Valor(s("CM_LGR_DRO")).toString(), s("DAS FLORES"));
    outra.Cadastro().DefineValor(s("CM_NUM_END"), s("12"));
    ASSERT_TRUE(outra.Salva());
    EXPECT_EQ(valor(s("SELECT CM_NUM_END FROM TAB_END_CLI_CBR WHERE CM_COD_END = 5")).toString(), s("12"));
    EXPECT_EQ(conta(s("SELECT COUNT(*) FROM TAB_END_CLI_CBR")), 2);
}

// The lookup over the row, the service answering as the fields say.
TEST_F(Registros, PesquisaDeCEPPreencheTipoRuaEMunicipio)
{
    struct Caso {
        const char* nome;
        const char* cep;
        const char* ruaAntes;     // street already in the row
        bool achou;               // the service finds the code
        const char* rua;          // its answer
        const char* cidade;
        std::vector<bool> respostas;
        TEndCobr::TResultadoCEP resultado;
        const char* tipo;         // CM_TIP_END afterwards
        const char* logradouro;   // CM_LGR_DRO afterwards
        const char* municipio;    // CM_CID afterwards
        const char* ibge;         // CM_COD_MUN afterwards
        QStringList ditas;
    };
    const QString pergunta = s("As informações existentes (Endereço, Bairro, Cidade, UF) serão substituídas.\rDeseja continuar?");
    const Caso casos[] = {
        {"tipo registrado", "01310-100", "", true, "Avenida Paulista", "Sao Paulo", {}, TEndCobr::TResultadoCEP::Localizado, "AV",
         "PAULISTA", "São Paulo", "3550308", {}},
        {"tipo não registrado", "01310-100", "", true, "Beco do Batman", "São Paulo", {}, TEndCobr::TResultadoCEP::Localizado, "",
         "Beco do Batman", "São Paulo", "3550308", {}},
        {"cidade fora da tabela", "01310-100", "", true, "Rua A", "Atlantida", {}, TEndCobr::TResultadoCEP::Localizado, "R", "A",
         "Atlantida", "", {}},
        {"rua existente, sim", "01310-100", "VELHA", true, "Rua Nova", "São Paulo", {true}, TEndCobr::TResultadoCEP::Localizado, "R",
         "NOVA", "São Paulo", "3550308", {pergunta}},
        {"rua existente, não", "01310-100", "VELHA", true, "Rua Nova", "São Paulo", {false}, TEndCobr::TResultadoCEP::Desistiu, "",
         "VELHA", "", "", {pergunta}},
        {"sem CEP", "", "", true, "Rua Nova", "São Paulo", {}, TEndCobr::TResultadoCEP::SemCEP, "", "", "", "", {s("Nenhum CEP informado.")}},
        {"não localizado", "99999-999", "", false, "", "", {}, TEndCobr::TResultadoCEP::NaoLocalizado, "", "", "", "",
         {s("O CEP informado está incorreto ou não foi localizado.")}},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        b.msg.ditas.clear();
        b.msg.respostas = QList<bool>(k.respostas.begin(), k.respostas.end());
        TEndCobr e(*b.dm);
        e.Abre(500, -1);
        QString pedido;
        e.Pesquisa = [&](const QString& cep) {
            pedido = cep;
            if (!k.achou)
                return std::optional<TEnderecoCEP>();
            return std::optional<TEnderecoCEP>(TEnderecoCEP{s(k.rua), s("Bela Vista"), s(k.cidade), s("SP")});
        };
        TCadastro& c = e.Cadastro();
        c.DefineValor(s("CM_CEP_CLI"), s(k.cep));
        c.DefineValor(s("CM_LGR_DRO"), s(k.ruaAntes));
        EXPECT_EQ(e.PesquisaCEP(), k.resultado);
        EXPECT_EQ(b.msg.Textos(), k.ditas);
        EXPECT_EQ(c.Valor(s("CM_TIP_END")).toString(), s(k.tipo));
        EXPECT_EQ(c.Valor(s("CM_LGR_DRO")).toString(), s(k.logradouro));
        EXPECT_EQ(c.Valor(s("CM_CID")).toString(), s(k.municipio));
        EXPECT_EQ(c.Valor(s("CM_COD_MUN")).toString(), s(k.ibge));
        if (k.resultado == TEndCobr::TResultadoCEP::Localizado) {
            EXPECT_EQ(pedido, s("01310100"));
            EXPECT_EQ(c.Valor(s("CM_BAI")).toString(), s("BELA VISTA"));
            EXPECT_EQ(c.Valor(s("CM_UF")).toString(), s("SP"));
        }
    }
}

TEST_F(Registros, JanelaDoEnderecoSalvaOQueFoiDigitadoECidadeSoPelaLupa)
{
    cliente(500);
    QDialog* j = Janelas::Cria(s("TFrmEndCobr"), *b.dm, nullptr);
    ASSERT_NE(j, nullptr);
    j->setProperty("iCodCli", 500);
    j->setProperty("iCodEnd", -1);
    j->show();
    EXPECT_EQ(j->findChild<QLineEdit*>(s("EdtCliente"))->text(), s("CLIENTE 500"));
    j->findChild<QLineEdit*>(s("EdtLogradouro"))->setText(s("DAS PALMEIRAS"));
    j->findChild<QLineEdit*>(s("EdtContato"))->setText(s("MARIA"));
    auto* cidade = j->findChild<QLineEdit*>(s("EdtCidade"));
    QKeyEvent tecla(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, s("a"));
    QApplication::sendEvent(cidade, &tecla);
    EXPECT_EQ(b.msg.Textos().value(0), s("Utilize a \"lupa\" ao lado para alterar o município."));
    EXPECT_TRUE(cidade->text().isEmpty());
    j->findChild<QPushButton*>(s("BtnSalvar"))->click();
    EXPECT_EQ(j->result(), QDialog::Accepted);
    QSqlQuery q(b.dm->DBAUTO());
    ASSERT_TRUE(q.exec(s("SELECT CM_COD_CLI, CM_LGR_DRO, CM_CTO, CM_CEP_CLI, CM_TEL1 FROM TAB_END_CLI_CBR")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 500);
    EXPECT_EQ(q.value(1).toString(), s("DAS PALMEIRAS"));
    EXPECT_EQ(q.value(2).toString(), s("MARIA"));
    EXPECT_EQ(q.value(3).toString(), QString()); // a blank mask stores nothing
    delete j;
}

// The magnifiers: Enter in the CEP runs the lookup into the edits; the municipality picker opens
// through the registry with the row's state and its choice comes back into the row.
TEST_F(Registros, JanelaDoEnderecoPesquisaCEPETrazOMunicipioEscolhido)
{
    cliente(500);
    // A street type registered with an abbreviation outside the window's fixed list.
    b.Sql(s("INSERT INTO TAB_TRAT_TIP_LGR (CM_COD_TIP_LGR, CM_DES_CRI, CM_SIGLA) VALUES (900, 'VIELINHA', 'XYZ')"));
    QString ufPedida;
    int aberturas = 0;
    bool aceita = false;
    const Janelas::TRegistro seletor(s("TFrmSelMunicipio"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
        auto* d = new QDialog(pai);
        ++aberturas;
        QTimer::singleShot(0, d, [d, &ufPedida, &aceita] {
            ufPedida = d->property("sUF").toString();
            if (!aceita) {
                d->reject();
                return;
            }
            d->setProperty(Janelas::kPropriedadeEscolha, QVariant::fromValue(TMunicipio{s("RJ"), s("3303302"), s("Niterói")}));
            d->accept();
        });
        return d;
    });
    auto* j = qobject_cast<TFrmEndCobr*>(Janelas::Cria(s("TFrmEndCobr"), *b.dm, nullptr));
    ASSERT_NE(j, nullptr);
    j->setProperty("iCodCli", 500);
    j->show();
    // Entering the empty city opens the picker; cancelled, the focus coming back opens nothing.
    QFocusEvent entra(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(j->EdtCidade, &entra);
    QApplication::processEvents();
    EXPECT_EQ(aberturas, 1);
    QFocusEvent volta(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(j->EdtCidade, &volta);
    QApplication::processEvents();
    EXPECT_EQ(aberturas, 1);
    aceita = true;
    j->Endereco().Pesquisa = [this](const QString&) {
        return std::optional<TEnderecoCEP>(TEnderecoCEP{s("Vielinha Paulista"), s("Bela Vista"), s("São Paulo"), s("SP")});
    };
    j->EdtCEP->setText(s("01310100"));
    QTest::keyClick(j->EdtCEP, Qt::Key_Return);
    EXPECT_EQ(j->CmbTipo->currentText(), s("XYZ"));
    EXPECT_EQ(j->EdtLogradouro->text(), s("PAULISTA"));
    EXPECT_EQ(j->EdtBairro->text(), s("BELA VISTA"));
    EXPECT_EQ(j->EdtCidade->text(), s("São Paulo"));
    EXPECT_EQ(j->CmbUF->currentText(), s("SP"));
    j->BtnMunicipio->click();
    EXPECT_EQ(aberturas, 2);
    EXPECT_EQ(ufPedida, s("SP"));
    EXPECT_EQ(j->EdtCidade->text(), s("Niterói"));
    EXPECT_EQ(j->CmbUF->currentText(), s("RJ"));
    j->BtnSalvar->click();
    QSqlQuery q(b.dm->DBAUTO());
    ASSERT_TRUE(q.exec(s("SELECT CM_TIP_END, CM_CID, CM_COD_MUN, CM_UF, CM_CEP_CLI FROM TAB_END_CLI_CBR")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), s("XYZ"));
    EXPECT_EQ(q.value(1).toString(), s("Niterói"));
    EXPECT_EQ(q.value(2).toString(), s("3303302"));
    EXPECT_EQ(q.value(3).toString(), s("RJ"));
    EXPECT_EQ(q.value(4).toString(), s("01310100"));
    delete j;
}

} // namespace
