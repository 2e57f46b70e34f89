// The commissions of an order as the "Profissionais" tab works them: a line's commission added by
// hand (the add window given the line's base and special percent) or following from the line's
// professional, redefined by percent and by value, and removed; the general list with its
// per-professional summaries, which can be neither redefined nor removed; the manager's row.
#include "BaseOs.h"
#include "orders/ComissoesOs.h"
#include "orders/Os.h"
#include "context/DMPrincipal.h"

using namespace BaseOs;

namespace {

// Drives TComissoesOs against a test database with one open order, the user's dialogs replaced by
// scripted answers. SetUp registers two professionals with their percentages, and AbreJanela
// stands in for the add window: it records the properties received in aberta and posts the
// commission for escolhido through TComissoesOs::Adiciona. A test inserts the lines it needs,
// opens the order through os and acts through cms, which shares that os. Typed values are queued
// in b.msg.valores and confirmations in b.msg.respostas before a call, and results are read back
// from cms or the tables.
class ComissoesOs : public ::testing::Test {
protected:
    TTesteBanco b;
    TOs os{*b.dm};
    TComissoesOs cms{*b.dm, os};
    QVariantMap aberta; // what the add window was opened with
    int escolhido = 2;  // the professional chosen in it

    void SetUp() override
    {
        Funcionario(b, 1, s("ZECA"));
        Funcionario(b, 2, s("LIA"));
        // A kind left out counts as 0 %: ZECA has no PC or TS, so his rows on the products and
        // services totals come out as 0.00.
        Percentuais(b, 1, {{"PV", 3}, {"SV", 10}, {"OS", 1}, {"GE", 2}});
        Percentuais(b, 2, {{"PV", 5}, {"SV", 20}, {"OS", 0.5}, {"PC", 2}, {"TS", 4}});
        // Products 200 and services 300 make an order total of 500, the base of the total and
        // manager rows. These figures belong to the order and do not follow the lines inserted by
        // the tests, worth 100 and 150.
        Os(b, 1, s("EM ABERTO"), 200, 300);
        // The add window: the chosen professional gets his row through the window's own logic.
        cms.AbreJanela = [this](const QString& sClasse, const Janelas::Propriedades& props) {
            EXPECT_EQ(sClasse, s("TFrmAddFuncOS"));
            aberta.clear();
            for (const auto& [k, v] : props)
                aberta.insert(QString::fromLatin1(k), v);
            TComissoesOs::TPedido p{aberta.value("iCodOS").toInt(), aberta.value("iCodPK").toInt(), aberta.value("sTipo").toString(),
                                    TCentavos::DeReais(aberta.value("dSobreValor").toDouble()), aberta.value("dEspecial").toDouble()};
            return TComissoesOs::Adiciona(*b.dm, p, escolhido) ? 1 : 0;
        };
    }
    TComissoesOs::TLinha linha(const QString& tipo)
    {
        for (const TComissoesOs::TLinha& l : cms.Linhas())
            if (l.sTipo == tipo)
                return l;
        return {};
    }
    // The line's commissions: nickname|percent|value|base|amount|grade.
    QStringList daLinha(const TComissoesOs::TLinha& l)
    {
        QStringList r;
        // A null percent or value prints as a dash, which keeps "not set" apart from a stored
        // zero: a value fixed at 0 gives ZECA|-|0.00|150.00|0.00|S.
        for (const TComissoesOs::TComissao& c : cms.DaLinha(l.sTipo, l.iCodPk))
            r << QStringLiteral("%1|%2|%3|%4|%5|%6")
                     .arg(c.sApelido, c.vPerc.isNull() ? s("-") : QString::number(c.vPerc.toDouble(), 'f', 2),
                          c.vVal.isNull() ? s("-") : QString::number(c.vVal.toDouble(), 'f', 2), QString::number(c.dSobre.Reais(), 'f', 2),
                          QString::number(c.dTot.Reais(), 'f', 2), c.sGrade);
        return r;
    }
};

// Takes one line at a time through the life of its commission. The grade stays as it began, N for
// a row added by hand and S for one that follows the line's professional, however the amount is
// redefined.
TEST_F(ComissoesOs, ComissaoDaLinhaComESemProfissionalRedefinidaERemovida)
{
    // In the first case LIA's 5 % of 100.00 gives 5.00, 7.5 % gives 7.50, and a typed 12.345 is
    // stored as 12.35, rounded to the cent. In the second the line's own 12.5 % replaces LIA's 20
    // %: 150.00 yields 18.75 and not 30.00. The last case ends on a typed 0, which is a valid
    // fixed value.
    struct Caso {
        const char* nome;
        const char* tipo;
        int fun;          // the line's professional, -1 none (the commission is added by hand)
        double especial;  // the service line's own percent
        const char* antes;
        double perc, valor;
        const char* porPerc;
        const char* porValor;
        int funDepois;    // the line's professional after the removal
    } casos[] = {
        {"produto sem profissional", "PROD", -1, 0, "LIA|5.00|-|100.00|5.00|N", 7.5, 12.345, "LIA|7.50|-|100.00|7.50|N",
         "LIA|-|12.35|100.00|12.35|N", -1},
        {"serviço com percentual próprio", "SERV", -1, 12.5, "LIA|12.50|-|150.00|18.75|N", 10, 3, "LIA|10.00|-|150.00|15.00|N",
         "LIA|-|3.00|150.00|3.00|N", -1},
        {"produto com profissional", "PROD", 1, 0, "ZECA|3.00|-|100.00|3.00|S", 4, 9.99, "ZECA|4.00|-|100.00|4.00|S",
         "ZECA|-|9.99|100.00|9.99|S", -1},
        {"serviço com profissional", "SERV", 1, 0, "ZECA|10.00|-|150.00|15.00|S", 50, 0, "ZECA|50.00|-|150.00|75.00|S",
         "ZECA|-|0.00|150.00|0.00|S", -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases reuse order 1 and the keys 10 and 20, so rows left from the previous case have
        // to go before the next insert.
        b.Sql(s("DELETE FROM TAB_PEC_OS"));
        b.Sql(s("DELETE FROM TAB_SVC_OS"));
        b.Sql(s("DELETE FROM TAB_COMISSOES"));
        const bool prod = QString::fromLatin1(c.tipo) == QLatin1String("PROD");
        if (prod)
            Peca(b, 10, 1, c.fun, 100, s("OS"));
        else
            Servico(b, {.sos = 20, .os = 1, .fun = c.fun, .liquido = 150, .especial = c.especial});
        ASSERT_TRUE(os.Abre(1));
        TComissoesOs::TLinha l = linha(s(c.tipo));
        ASSERT_EQ(l.iCodPk, prod ? 10 : 20);
        // Without a professional, inserting the line posts nothing and the row has to come from
        // the add window; with one, the row is already there when the order opens.
        if (c.fun < 0) {
            ASSERT_TRUE(daLinha(l).isEmpty());
            ASSERT_TRUE(cms.AdicionaNaLinha(l));
            EXPECT_EQ(aberta.value("iCodPK").toInt(), l.iCodPk);
            EXPECT_EQ(aberta.value("sTipo").toString(), s(c.tipo));
            EXPECT_DOUBLE_EQ(aberta.value("dEspecial").toDouble(), c.especial);
            EXPECT_DOUBLE_EQ(aberta.value("dSobreValor").toDouble(), prod ? 100 : 150);
        }
        ASSERT_EQ(daLinha(l), QStringList{s(c.antes)});
        // A TComissao holds the row as it was read, so it is fetched anew after each change before
        // the next call uses it.
        TComissoesOs::TComissao cm = cms.DaLinha(l.sTipo, l.iCodPk).first();
        b.msg.valores = {c.perc};
        // The second argument tells a line's commission (false) from a row of the general list
        // (true).
        ASSERT_TRUE(cms.RedefinePercentual(cm, false));
        EXPECT_EQ(daLinha(l), QStringList{s(c.porPerc)});
        cm = cms.DaLinha(l.sTipo, l.iCodPk).first();
        b.msg.valores = {c.valor};
        ASSERT_TRUE(cms.RedefineValor(cm, false));
        EXPECT_EQ(daLinha(l), QStringList{s(c.porValor)});
        cm = cms.DaLinha(l.sTipo, l.iCodPk).first();
        b.msg.respostas = {true};
        ASSERT_TRUE(cms.RemoveDaLinha(cm, l));
        EXPECT_TRUE(daLinha(l).isEmpty());
        // Removing the commission also takes the professional off the line: ZECA's lines go from 1
        // to -1, while lines that had none stay at -1.
        EXPECT_EQ(b.Valor(prod ? s("SELECT CM_COD_FUN FROM TAB_PEC_OS WHERE CM_COD_POS = 10")
                               : s("SELECT CM_COD_FUN FROM TAB_SVC_OS WHERE CM_COD_SOS = 20"))
                      .toInt(),
                  c.funDepois);
    }
}

TEST_F(ComissoesOs, AdicionarSemLinhasAvisaENaoAbreAJanela)
{
    ASSERT_TRUE(os.Abre(1));
    // A marker: AbreJanela clears aberta first, so finding the marker afterwards proves that
    // neither call opened the window.
    aberta.insert(QStringLiteral("nada"), 1);
    EXPECT_FALSE(cms.AdicionaNaLinha({}));
    EXPECT_FALSE(cms.AdicionaGeral(s("TOS")));
    EXPECT_TRUE(aberta.contains(QStringLiteral("nada")));
    EXPECT_EQ(b.msg.ditas.last().texto, s("Nenhum produto ou serviço para ser definida a comissão."));
}

TEST_F(ComissoesOs, GeraisComResumosPorProfissionalEGerente)
{
    Peca(b, 10, 1, 1, 100, s("OS"));
    Servico(b, {.sos = 20, .os = 1, .fun = 1, .liquido = 150});
    b.Sql(s("UPDATE TAB_CAD_FUN SET CM_GER_ENT = 'S' WHERE CM_COD_FUN = 1"));
    // ZECA becomes the order's manager, which brings in the GER row: his GE of 2 % on 500.00 gives
    // 10.00.
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_COD_FUN = 1 WHERE CM_COD_OS = 1"));
    ASSERT_TRUE(os.Abre(1));
    // The manual "Total dos Produtos" of LIA on the order's products less their discount.
    ASSERT_TRUE(cms.AdicionaGeral(s("TPR")));
    EXPECT_DOUBLE_EQ(aberta.value("dSobreValor").toDouble(), 200);
    QStringList gerais;
    for (const TComissoesOs::TComissao& c : cms.Gerais())
        gerais << QStringLiteral("%1|%2|%3|%4|%5").arg(TComissoesOs::TextoTipo(c.sTipo), c.sApelido, c.sGrade)
                      .arg(c.dTot.Reais(), 0, 'f', 2)
                      .arg(c.iCodCms == -1 ? s("resumo") : s("linha"));
    // The sequence is checked too: by the text shown for the type, then by nickname. LIA's 4.00 is
    // her PC of 2 % on 200, ZECA's 5.00 his OS of 1 % on 500, and the summaries 3.00 and 15.00
    // repeat his line rows, 3 % of 100 and 10 % of 150.
    EXPECT_EQ(gerais, (QStringList{s("Gerente OS|ZECA|S|10.00|linha"), s("Produtos Vendidos|ZECA|S|3.00|resumo"),
                                   s("Seus serviços|ZECA|S|15.00|resumo"), s("Total OS|ZECA|S|5.00|linha"),
                                   s("Total produtos|LIA|N|4.00|linha"), s("Total produtos|ZECA|S|0.00|linha"),
                                   s("Total serviços|ZECA|S|0.00|linha")}));
    // 10 + 3 + 15 + 5 + 4: the line commissions count through their summaries.
    EXPECT_DOUBLE_EQ(cms.Total().Reais(), 37);
    // Summary rows: neither redefined nor removed; an automatic row other than the manager's
    // cannot be removed.
    const QList<TComissoesOs::TComissao> lista = cms.Gerais();
    // Confirmations are ready, so a refusal below comes from the kind of row and not from an
    // unanswered question.
    b.msg.respostas = {true, true};
    EXPECT_FALSE(cms.RemoveGeral(lista.at(1)));
    EXPECT_TRUE(b.msg.ditas.last().texto.startsWith(s("Os TIPOS (produtos vendidos ou seus serviços), não podem ser removidos.")));
    EXPECT_FALSE(cms.RemoveGeral(lista.at(3)));
    EXPECT_EQ(b.msg.ditas.last().texto, s("Essa comissão é lançada automaticamente pelo sistema e não pode ser removida."));
    // The manager's row goes with the order's manager.
    b.msg.respostas = {true};
    ASSERT_TRUE(cms.RemoveGeral(lista.at(0)));
    // A null would read as 0 here, so the check passes only if -1 was really written.
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_FUN FROM TAB_CAD_OS WHERE CM_COD_OS = 1")).toInt(), -1);
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_COMISSOES WHERE CM_TIPO = 'GER'")), 0);
    // A manual general row is removed and redefined like any other.
    const auto manual = [this] {
        // Grade N marks a row added by hand, and LIA's is the sole one here. Each call reads the
        // list again, so the later removal gets the row with its new value.
        for (const TComissoesOs::TComissao& c : cms.Gerais())
            if (c.sGrade == QLatin1String("N"))
                return c;
        return TComissoesOs::TComissao{};
    };
    const TComissoesOs::TComissao tpr = manual();
    ASSERT_EQ(tpr.sApelido, s("LIA"));
    b.msg.valores = {25};
    ASSERT_TRUE(cms.RedefineValor(tpr, true));
    EXPECT_EQ(Linhas(b, s("SELECT CM_PER_CMS, CM_VAL_CMS, CM_TOT_CMS FROM TAB_COMISSOES WHERE CM_TIPO = 'TPR' AND CM_COD_FUN = 2")),
              QStringList{s("-|25.00|25.00")});
    b.msg.respostas = {true};
    ASSERT_TRUE(cms.RemoveGeral(manual()));
    EXPECT_EQ(Conta(b, s("SELECT COUNT(*) FROM TAB_COMISSOES WHERE CM_COD_FUN = 2")), 0);
}

TEST_F(ComissoesOs, RecusasDeDireitoEDeOsFechadaNaoMudamNada)
{
    Peca(b, 10, 1, 1, 100, s("OS"));
    b.Sql(s("INSERT INTO TAB_CAD_USR (CM_COD_USR, CM_NOM_USR, CM_LOG_USR) VALUES (7, 'ANA', 'ANA')"));
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (1, 7, 212, 1)"));
    b.Sql(s("INSERT INTO TAB_CAD_PER (CM_COD_PER, CM_COD_USR, CM_COD_TEL, CM_PER_USR) VALUES (2, 7, 213, 1)"));
    b.dm->iCodLogado = 7;
    ASSERT_TRUE(os.Abre(1));
    const TComissoesOs::TLinha l = linha(s("PROD"));
    const QStringList antes = ComissoesDaOs(b, 1);
    b.msg.valores = {50};
    b.msg.respostas = {true};
    EXPECT_FALSE(cms.RedefinePercentual(cms.DaLinha(l.sTipo, l.iCodPk).first(), false));
    EXPECT_FALSE(cms.RemoveDaLinha(cms.DaLinha(l.sTipo, l.iCodPk).first(), l));
    b.Sql(s("UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CAIXA' WHERE CM_COD_OS = 1"));
    // Leaving user 7 takes his rights out of play, so the status CAIXA is what causes the next
    // refusal.
    b.dm->iCodLogado = -1;
    ASSERT_TRUE(os.Abre(1));
    EXPECT_FALSE(cms.RedefinePercentual(cms.DaLinha(l.sTipo, l.iCodPk).first(), false));
    EXPECT_EQ(ComissoesDaOs(b, 1), antes);
    EXPECT_EQ(b.Valor(s("SELECT CM_COD_FUN FROM TAB_PEC_OS WHERE CM_COD_POS = 10")).toInt(), 1);
}

// The value or percent prompt left with Esc changes no commission and tells nothing; a typed 0 is
// written as any other value.
TEST_F(ComissoesOs, RedefinicaoCanceladaNaoMudaNadaEZeroDigitadoGrava)
{
    Peca(b, 10, 1, 1, 100, s("OS"));
    ASSERT_TRUE(os.Abre(1));
    const TComissoesOs::TLinha l = linha(s("PROD"));
    const auto daLinha0 = [&] { return cms.DaLinha(l.sTipo, l.iCodPk).first(); };
    const auto totalOs = [&] {
        for (const TComissoesOs::TComissao& c : cms.Gerais())
            if (c.sTipo == QLatin1String("TOS"))
                return c;
        return TComissoesOs::TComissao{};
    };
    // A fixed 3,00 on the line, and the order total's row at 1 % of 500,00.
    b.msg.valores = {3};
    ASSERT_TRUE(cms.RedefineValor(daLinha0(), false));
    ASSERT_EQ(totalOs().sApelido, s("ZECA"));
    // The cases build on one another: the line's row goes from value 3.00 to value 0.00, then to
    // percent 0.00, where the fixed value must become null again. The order total's row starts
    // from its 1 % and takes the same two steps.
    struct Caso {
        const char* nome;
        bool geral, valor;
        const char* depoisDoZero; // percent|value|amount of the row after a typed 0
    } casos[] = {
        {"valor da linha", false, true, "-|0.00|0.00"},
        {"percentual da linha", false, false, "0.00|-|0.00"},
        {"valor geral", true, true, "-|0.00|0.00"},
        {"percentual geral", true, false, "0.00|-|0.00"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const TComissoesOs::TComissao cm = c.geral ? totalOs() : daLinha0();
        const QStringList antes = ComissoesDaOs(b, 1);
        const qsizetype ditas = b.msg.ditas.size();
        b.msg.valores.clear(); // Esc
        EXPECT_FALSE(c.valor ? cms.RedefineValor(cm, c.geral) : cms.RedefinePercentual(cm, c.geral));
        EXPECT_EQ(ComissoesDaOs(b, 1), antes);
        // The prompt itself, and nothing after it.
        ASSERT_EQ(b.msg.ditas.size(), ditas + 1);
        EXPECT_EQ(b.msg.ditas.last().tipo, TTipoMensagem::Pergunta);
        b.msg.valores = {0};
        ASSERT_TRUE(c.valor ? cms.RedefineValor(cm, c.geral) : cms.RedefinePercentual(cm, c.geral));
        // The row is looked up by the key read before the change, so a redefinition has to update
        // it in place.
        EXPECT_EQ(Linhas(b, s("SELECT CM_PER_CMS, CM_VAL_CMS, CM_TOT_CMS FROM TAB_COMISSOES WHERE CM_COD_CMS = ?"), {cm.iCodCms}),
                  QStringList{s(c.depoisDoZero)});
        EXPECT_EQ(b.msg.ditas.last().texto, s("A comissão foi atualizada."));
    }
}

// An order that left "EM ABERTO" (settled, at the cash, ...) or is blocked keeps its general
// commissions: no redefinition, addition or removal reaches the table.
TEST_F(ComissoesOs, GeraisDeOsFechadaOuBloqueadaNaoMudam)
{
    Peca(b, 10, 1, 1, 100, s("OS"));
    ASSERT_TRUE(os.Abre(1));
    ASSERT_TRUE(cms.AdicionaGeral(s("TPR")));
    // The updates run in turn on the same order. The last one puts the status back to EM ABERTO,
    // so the block alone has to cause the refusal.
    struct Caso {
        const char* nome;
        const char* sql;
    } casos[] = {
        {"quitada", "UPDATE TAB_CAD_OS SET CM_STA_TUS = 'QUITADA' WHERE CM_COD_OS = 1"},
        {"no caixa", "UPDATE TAB_CAD_OS SET CM_STA_TUS = 'CAIXA' WHERE CM_COD_OS = 1"},
        {"bloqueada", "UPDATE TAB_CAD_OS SET CM_STA_TUS = 'EM ABERTO', CM_BLO_QUE = 'S' WHERE CM_COD_OS = 1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        b.Sql(s(c.sql));
        ASSERT_TRUE(os.Abre(1));
        TComissoesOs::TComissao manual;
        for (const TComissoesOs::TComissao& g : cms.Gerais())
            if (g.sGrade == QLatin1String("N"))
                manual = g;
        ASSERT_EQ(manual.sApelido, s("LIA"));
        const QStringList antes = ComissoesDaOs(b, 1);
        // AdicionaGeral filled aberta before the loop; emptied here, it stays so unless the window
        // opens again.
        aberta.clear();
        b.msg.valores = {250, 50};
        b.msg.respostas.clear(); // not unblocked
        EXPECT_FALSE(cms.RedefineValor(manual, true));
        EXPECT_FALSE(cms.RedefinePercentual(manual, true));
        EXPECT_FALSE(cms.AdicionaGeral(s("TOS")));
        EXPECT_FALSE(cms.RemoveGeral(manual));
        EXPECT_TRUE(aberta.isEmpty());
        EXPECT_EQ(ComissoesDaOs(b, 1), antes);
        EXPECT_FALSE(b.msg.Textos().contains(s("A comissão foi atualizada.")));
    }
}

} // namespace
