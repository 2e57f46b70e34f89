// The Argox label models: the save's checks in their order, the name's rule across models, the
// fields (only on a stored model, their defaults, a scale the printers cannot take), deleting a
// model with its fields, the import of the older ARGOX.INI (tests/fixtures/argox: the template,
// and one the maintenance job rewrote and a shop edited), and the checks of "Imprimir" of the
// print options with the connection row they make.
#include "products/CadModEtqArgox.h"
#include "products/OptionArgox.h"
#include "core/Utf8.h"
#include "ui/Cadastro.h"
#include "support/Ambiente.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Each test gets a new fixture object and so its own b, and nothing stored in one test reaches the
// next. b.msg keeps the notices shown in ditas and hands out respostas one per question, in order.
// A question with no answer left counts as No, which several tests rely on.
class CadModEtqArgox : public ::testing::Test {
protected:
    TTesteBanco b;

    // A stored model named sNome with the defaults.
    int salvo(const QString& sNome)
    {
        // Goes through the form's own save, so the name is cleaned and checked as a typed one
        // would be. A refused save only records a failure and the key is still returned, so a
        // caller that depends on it has to check it.
        TCadModEtqArgox m(*b.dm);
        m.Abre(-1);
        m.Modelo.sNome = sNome;
        EXPECT_TRUE(m.Salva()) << b.msg.Textos().join(s(" | ")).toStdString();
        return m.iCodModEtq;
    }
    QString fixture(const char* nome) const { return s(QUELLOX_SOURCE_DIR "/tests/fixtures/argox/") + s(nome); }
    // Every field of the model in key order, as "campo:descrição:letras:h,v:escH,escV:girar:tipo:altura:estilo".
    QStringList campos(int iModelo)
    {
        // Reads through a new TEtiquetasArgox, so the result is what the tables hold and not what
        // an open form has in memory. Each arg() fills the lowest marker left, so the calls must
        // stay in the order of the format. "7:Aplicação:30:1,1:0,0:0:-1:60:sem texto" is field 7
        // with 30 letters at 1,1, scale 0,0, orientation 0, barcode kind -1, height 60.
        QStringList r;
        for (const Argox::TCampo& c : TEtiquetasArgox(*b.dm).Campos(iModelo))
            r << s("%1:%2:%3:%4,%5:%6,%7:%8:%9:%10:%11")
                     .arg(c.iCodCampo)
                     .arg(c.sDescricao)
                     .arg(c.iQtdLetras)
                     .arg(c.iPosH)
                     .arg(c.iPosV)
                     .arg(c.iEscalaH)
                     .arg(c.iEscalaV)
                     .arg(c.iOrientacao)
                     .arg(c.iCodTipoBarras)
                     .arg(c.iAlturaBarras)
                     .arg(c.sEstilo);
        return r;
    }
};

} // namespace

TEST_F(CadModEtqArgox, SaveChecksInTheirOrder)
{
    // The only stored model: the last case collides with its name, and the count at the end
    // expects it alone.
    salvo(s("PADRAO"));
    // muda spoils a new model that would otherwise save; aviso is the one notice expected.
    struct Caso {
        const char* nome;
        std::function<void(Argox::TModelo&)> muda;
        const char* aviso;
    };
    // Several cases break two rules at once, and that is what pins the order: margin -1 with width
    // 0 must speak of the margin, width 0 with height 0 of the width. A new check needs a case
    // that also breaks the rule after it. In the last case "pa.dr-ao" loses its dot and hyphen and
    // is upper-cased to PADRAO, so the comparison has to use the cleaned name.
    const Caso casos[] = {
        {"blank name", [](Argox::TModelo& m) { m.sNome = s("  "); }, "A DESCRIÇÃO do modelo deve ser informada. Ex: PADRAO, MODELO 1 etc."},
        {"a name of removed characters", [](Argox::TModelo& m) { m.sNome = s("--"); },
         "A DESCRIÇÃO do modelo deve ser informada. Ex: PADRAO, MODELO 1 etc."},
        {"margin before width", [](Argox::TModelo& m) { m.iMargem = -1; m.iLargura = 0; }, "A MARGEM não pode ser menor que zero."},
        {"width", [](Argox::TModelo& m) { m.iLargura = 0; m.iAltura = 0; }, "A LARGURA deve ser maior que zero."},
        {"height", [](Argox::TModelo& m) { m.iAltura = -2; }, "A ALTURA deve ser maior que zero."},
        {"gap", [](Argox::TModelo& m) { m.iDistanciaEntre = -1; m.iDistVertical = -1; },
         "O ESPAÇO ENTRE ETIQUETAS não pode ser menor que zero."},
        {"vertical gap", [](Argox::TModelo& m) { m.iDistVertical = -1; m.iQtdLinha = 0; },
         "O ESPAÇO VERTICAL entre as etiquetas não pode ser menor que zero."},
        {"labels across", [](Argox::TModelo& m) { m.iQtdLinha = 0; }, "A quantidade de ETIQUETAS POR LINHA dever ser maior que zero."},
        {"another model's name, cleaned", [](Argox::TModelo& m) { m.sNome = s("pa.dr-ao"); },
         "Essa DESCRIÇÃO de modelo já foi utilizada. O programa não permite modelos com descrições repetidas."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The notices are compared as a whole list, so those of the previous case must go first.
        b.msg.ditas.clear();
        TCadModEtqArgox m(*b.dm);
        m.Abre(-1);
        m.Modelo.sNome = s("NOVO");
        c.muda(m.Modelo);
        EXPECT_FALSE(m.Salva());
        EXPECT_EQ(b.msg.Textos(), QStringList{s(c.aviso)});
        // A refused save keeps the form editing a new model, so the user can correct it and save
        // again.
        EXPECT_TRUE(m.Editando());
        EXPECT_TRUE(m.Novo());
    }
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_MOD_ETQ_ARGOX")).toInt(), 1);
}

TEST_F(CadModEtqArgox, TheNameIsOneModelsAndRenamingToItsOwnIsAllowed)
{
    const int a = salvo(s("mod.1 (rolo)"));
    // The rest of the test opens this key, so it stops here if nothing was stored.
    ASSERT_GT(a, 0);
    // Read from the table itself: the dot and the parentheses are dropped, the inner space stays
    // and the letters become capitals.
    EXPECT_EQ(b.Valor(s("SELECT CM_NOME_MOD FROM TAB_MOD_ETQ_ARGOX WHERE CM_COD_MOD_ETQ_ARGOX = ?"), {a}).toString(),
              s("MOD1 ROLO"));
    const int outro = salvo(s("OUTRO"));
    TCadModEtqArgox m(*b.dm);
    m.Abre(a);
    // Opening a stored model only shows it; Edita() is what starts a change.
    EXPECT_FALSE(m.Novo());
    EXPECT_FALSE(m.Editando());
    m.Modelo.iLargura = 50;
    m.Edita();
    // The name is unchanged, so the search for duplicates must leave out the model's own row, and
    // the save must update that row instead of adding one.
    EXPECT_TRUE(m.Salva());
    EXPECT_EQ(m.iCodModEtq, a);
    m.Modelo.sNome = s("OUTRO");
    m.Edita();
    EXPECT_FALSE(m.Salva());
    // The refused column is named as well as the notice shown.
    EXPECT_EQ(m.CampoRecusado(), s("CM_NOME_MOD"));
    // Dropping the change reads the stored model again.
    EXPECT_TRUE(m.Cancela());
    EXPECT_EQ(m.Modelo.sNome, s("MOD1 ROLO"));
    // The width of 50 was saved before the refused rename, so cancelling goes back to the last
    // save and not to the values first opened.
    EXPECT_EQ(m.Modelo.iLargura, 50);
    EXPECT_FALSE(m.Editando());
    // The stations' rule: the unique index refuses what a check run before it would have.
    EXPECT_ANY_THROW(b.Sql(s("UPDATE TAB_MOD_ETQ_ARGOX SET CM_NOME_MOD = 'OUTRO' WHERE CM_COD_MOD_ETQ_ARGOX = ?"), {a}));
    EXPECT_NE(a, outro);
    // A new model that is cancelled leaves nothing to show.
    TCadModEtqArgox novo(*b.dm);
    novo.Abre(-1);
    EXPECT_EQ(novo.Modelo.iQtdLinha, 1);
    EXPECT_EQ(novo.Modelo.iLargura, 35);
    EXPECT_EQ(novo.Modelo.iAltura, 25);
    // Cancela() answers whether a model is left to show: true above for the stored one, false for
    // one never saved.
    EXPECT_FALSE(novo.Cancela());
}

TEST_F(CadModEtqArgox, FieldsGoOnAStoredModelAndGoWithIt)
{
    TCadModEtqArgox m(*b.dm);
    m.Abre(-1);
    // A field belongs to a model's key, which a new model gets only when saved.
    EXPECT_FALSE(m.AdicionaCampoProduto(1));
    m.Modelo.sNome = s("PADRAO");
    ASSERT_TRUE(m.Salva());
    m.Modelo.iMargem = 5;
    m.Edita();
    // A stored model with changes pending refuses as well, and for fixed text as for product
    // values.
    EXPECT_FALSE(m.AdicionaTextoFixo(s("PROMOCAO")));
    // Two copies, one from each refusal above: the unsaved model and the pending edit give the
    // same notice.
    EXPECT_EQ(b.msg.Textos(),
              QStringList(2, s("SALVE ou CANCELE as alterações nos DADOS DO MODELO antes de adicionar um campo.")));
    ASSERT_TRUE(m.Salva());
    b.msg.ditas.clear();

    EXPECT_TRUE(m.AdicionaCampoProduto(7));
    EXPECT_FALSE(m.AdicionaTextoFixo(s("   ")));
    EXPECT_TRUE(m.AdicionaTextoFixo(s("PROMOÇÃO")));
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Nenhum texto informado.")});
    // Product values start at 1,1 and fixed text at 30,30. Fixed text has field code -1 and keeps
    // its words, accents included, in the description.
    EXPECT_EQ(campos(m.iCodModEtq), (QStringList{s("7:Aplicação:30:1,1:0,0:0:-1:60:sem texto"),
                                                  s("-1:PROMOÇÃO:30:30,30:0,0:0:-1:60:sem texto")}));
    // The product values of the menu, by caption.
    QStringList menu;
    for (const TCampoProdutoArgox& c : m.CamposProduto())
        menu << c.sDescricao;
    EXPECT_EQ(menu, (QStringList{s("Aplicação"), s("Cód. Barras"), s("Cód. Fabricante"), s("Cód. Interno"), s("Cód. Loja"),
                                 s("Descrição"), s("Fabricante"), s("Localização")}));

    // A scale the printers have no character for is refused in the grid.
    TCadastro& grade = m.Campos();
    // The grid already holds both fields without the model being opened again.
    ASSERT_EQ(grade.Quantidade(), 2);
    ASSERT_TRUE(grade.Posiciona(0));
    b.msg.ditas.clear();
    // 25 is the first value past the limit and 24 the last one allowed. The refused row keeps its
    // edit, so correcting the value and saving again is enough.
    grade.DefineValor(s("CM_ESCALA_VERTICAL"), 25);
    EXPECT_FALSE(grade.Salva());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("A ESCALA deve ser um número de 0 a 24.")});
    grade.DefineValor(s("CM_ESCALA_VERTICAL"), 24);
    EXPECT_TRUE(grade.Salva());

    // "Excluir campo" asks; No keeps it.
    b.msg.ditas.clear();
    // The first call takes the No and leaves the field, the second takes the Yes and deletes it.
    b.msg.respostas = {false, true};
    EXPECT_FALSE(m.ExcluiCampo());
    EXPECT_TRUE(m.ExcluiCampo());
    EXPECT_EQ(b.msg.Textos().last(), s("O CAMPO foi excluído com sucesso."));
    EXPECT_EQ(campos(m.iCodModEtq).size(), 1);

    // Deleting the model takes its fields; another model's stay.
    const int outro = salvo(s("OUTRO"));
    // A field under the other model, inserted directly, shows that the deletion is limited to the
    // chosen model's key.
    b.Sql(s("INSERT INTO TAB_CAMPOS_MODELO_ARGOX (CM_COD_CAMPO_MODELO_ARGOX, CM_COD_MOD_ETQ_ARGOX, CM_COD_CAMPO_ARGOX) "
            "VALUES (900, ?, 1)"),
          {outro});
    TModelosEtqArgox lista(*b.dm);
    b.msg.ditas.clear();
    b.msg.respostas = {false, true};
    EXPECT_FALSE(lista.Exclui(m.iCodModEtq));
    EXPECT_TRUE(lista.Exclui(m.iCodModEtq));
    EXPECT_FALSE(lista.Exclui(-1));
    // Declining adds no notice of its own, and key -1 is turned down before any question is asked:
    // two questions, one success and one refusal.
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Deseja remover o MODELO de etiqueta ARGOX selecionado?"),
                                           s("Deseja remover o MODELO de etiqueta ARGOX selecionado?"),
                                           s("O MODELO foi excluído com sucesso."),
                                           s("Nenhum MODELO selecionado para ser excluído.")}));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAMPOS_MODELO_ARGOX WHERE CM_COD_MOD_ETQ_ARGOX = ?"), {m.iCodModEtq}).toInt(), 0);
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAMPOS_MODELO_ARGOX WHERE CM_COD_MOD_ETQ_ARGOX = ?"), {outro}).toInt(), 1);
    QStringList nomes;
    for (const Argox::TModelo& mod : lista.Lista())
        nomes << mod.sNome;
    EXPECT_EQ(nomes, QStringList{s("OUTRO")});
}

TEST_F(CadModEtqArgox, TheTemplateIniImportsItsPrintedSections)
{
    TCadModEtqArgox m(*b.dm);
    m.Abre(-1);
    // The import asks a single question; without this Yes it would stop there.
    b.msg.respostas = {true};
    ASSERT_TRUE(m.ImportaIni(fixture("ARGOX.INI"))) << b.msg.Textos().join(s(" | ")).toStdString();
    // The template prints the value, which no field of a model can show: the closing notice says so.
    EXPECT_EQ(b.msg.Textos(), (QStringList{s("Deseja configurar o padrão de etiqueta da versão anterior?"),
                                           s("O modelo foi importado com sucesso.\rO VALOR, que o padrão anterior "
                                             "imprimia, não foi importado: os modelos de etiqueta Argox não têm campo de "
                                             "valor.")}));
    const TCfgArgox cfg = TEtiquetasArgox(*b.dm).Configuracao();
    EXPECT_EQ(cfg.sCaminho, s("\\\\CAIXA01\\ARGOX"));
    EXPECT_EQ(cfg.sLinguagem, s("PPLA"));
    // A missing model becomes an empty one, so the checks below fail normally instead of reading
    // an empty optional.
    const Argox::TModelo mod = TEtiquetasArgox(*b.dm).Modelo(m.iCodModEtq).value_or(Argox::TModelo{});
    EXPECT_EQ(mod.sNome, s("ARGOX"));
    EXPECT_EQ(mod.iQtdLinha, 3);
    EXPECT_EQ(mod.iLarguraPixel, 1);
    EXPECT_EQ(mod.iAlturaPixel, 1);
    // The store code, location and description, 30 characters each (no "caracteres" yet); the
    // maker's code is not printed and [VALOR] is never imported.
    EXPECT_EQ(campos(m.iCodModEtq), (QStringList{s("5:Cód. Barras:100:30,120:0,0:0:1:70:com texto"),
                                                  s("2:Cód. Loja:30:30,0:1,1:0:-1:60:sem texto"),
                                                  s("6:Localização:30:30,60:1,2:0:-1:60:sem texto"),
                                                  s("1:Descrição:30:30,30:1,2:0:-1:60:sem texto")}));
    // The import refreshes the open form's grid too, not just the tables.
    EXPECT_EQ(m.Campos().Quantidade(), 4);
}

TEST_F(CadModEtqArgox, ARewrittenIniImportsTheApplicationAndFallsBackOnWhatIsNoNumber)
{
    TEtiquetasArgox tabelas(*b.dm);
    TCfgArgox cfg = tabelas.Configuracao();
    // Stored beforehand so that keeping the path can be told apart from never having had one.
    cfg.sCaminho = s("/dev/usb/lp0");
    tabelas.GravaConfiguracao(cfg);
    // Importing over an open stored model replaces its name and fields but keeps its key.
    const int existente = salvo(s("ANTIGO"));
    TCadModEtqArgox m(*b.dm);
    m.Abre(existente);
    b.msg.respostas = {true};
    ASSERT_TRUE(m.ImportaIni(fixture("ARGOX_reescrito.INI")));
    EXPECT_EQ(m.iCodModEtq, existente);
    // No printer named keeps the path; the language is PPLA.
    EXPECT_EQ(tabelas.Configuracao().sCaminho, s("/dev/usb/lp0"));
    EXPECT_EQ(tabelas.Configuracao().sLinguagem, s("PPLA"));
    EXPECT_EQ(tabelas.Modelo(existente)->sNome, s("ARGOX"));
    EXPECT_EQ(tabelas.Modelo(existente)->iQtdLinha, 2);
    EXPECT_EQ(campos(existente), (QStringList{s("5:Cód. Barras:100:12,1:0,0:0:9:20:com texto"),
                                               s("2:Cód. Loja:26:8,5:0,1:1:-1:60:sem texto"),
                                               s("7:Aplicação:26:30,0:1,2:0:-1:60:sem texto"),
                                               s("1:Descrição:26:30,30:1,2:0:-1:60:sem texto")}));

    // The letters of tipobarra: the kind, the style and the notice of one no longer printed.
    struct Caso {
        const char* letra;
        int tipo;
        const char* estilo;
        const char* aviso;
    };
    // H and z both end as kind 1, but H is announced as replaced and prints its text, while z
    // passes silently without text. The kind alone does not tell them apart.
    const Caso casos[] = {
        {"g", 10, "com texto", nullptr},
        {"H", 1, "com texto", "O tipo do código de barras: HBic, não é mais suportado e foi alterado para \"3 of 9\"."},
        {"l", 5, "com texto",
         "O tipo do código de barras: I25 With Checksum & Bearer, não é mais suportado e foi alterado para \"2 of 5 (I25)\"."},
        {"z", 1, "sem texto", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.letra);
        // Every import names its model ARGOX, so the one from the previous round must go or the
        // next would be refused as a duplicate.
        b.Sql(s("DELETE FROM TAB_CAMPOS_MODELO_ARGOX"));
        b.Sql(s("DELETE FROM TAB_MOD_ETQ_ARGOX"));
        // ImportaIni() without a path reads the file from the installation folder. Only the
        // barcode section is written, so exactly one field must result, and with no [VALOR] the
        // closing notice lacks its sentence about the value.
        b.inst.Escreve(s("ARGOX.INI"), "[CODBARRA]\r\nimprimir = S\r\ntipobarra = " + QByteArray(c.letra) + "\r\n");
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        TCadModEtqArgox n(*b.dm);
        n.Abre(-1);
        ASSERT_TRUE(n.ImportaIni());
        const QList<Argox::TCampo> l = tabelas.Campos(n.iCodModEtq);
        ASSERT_EQ(l.size(), 1);
        EXPECT_EQ(l.at(0).iCodTipoBarras, c.tipo);
        EXPECT_EQ(l.at(0).sEstilo, s(c.estilo));
        QStringList esperadas{s("Deseja configurar o padrão de etiqueta da versão anterior?")};
        if (c.aviso)
            esperadas << s(c.aviso);
        // The order matters: question, replaced kind if there is one, then the closing notice.
        esperadas << s("O modelo foi importado com sucesso.");
        EXPECT_EQ(b.msg.Textos(), esperadas);
    }
}

TEST_F(CadModEtqArgox, AnImportStopsWhereItsModelIsRefused)
{
    // No file: told, and nothing asked.
    TCadModEtqArgox m(*b.dm);
    m.Abre(-1);
    EXPECT_FALSE(m.ImportaIni());
    EXPECT_EQ(b.msg.Textos(), QStringList{s("Não existe um padrão anterior.")});
    // Declined: nothing changes.
    QFile::copy(fixture("ARGOX.INI"), b.inst.Caminho(s("Argox.ini")));
    b.msg.ditas.clear();
    // No answer was queued, so the question counts as declined. The connection row is not created
    // before the Yes.
    EXPECT_FALSE(m.ImportaIni());
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CFG_ARGOX")).toInt(), 0);
    // A model named ARGOX already: the connection row changed, then the duplicate notice, no fields.
    salvo(s("ARGOX"));
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    EXPECT_FALSE(m.ImportaIni());
    EXPECT_EQ(b.msg.Textos().last(),
              s("Essa DESCRIÇÃO de modelo já foi utilizada. O programa não permite modelos com descrições repetidas."));
    // A new connection row starts as PPLB, so PPLA shows that the import wrote it before the model
    // was refused, and that the refusal does not undo it.
    EXPECT_EQ(TEtiquetasArgox(*b.dm).Configuracao().sLinguagem, s("PPLA"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CAMPOS_MODELO_ARGOX")).toInt(), 0);
    EXPECT_TRUE(m.Novo());
}

TEST_F(CadModEtqArgox, ThePrintOptionsCheckBeforeTheyAskForARun)
{
    TOptionArgox o(*b.dm);
    // Opening creates the connection row with its defaults when there is none; the second form
    // below finds that row and adds no other.
    o.Abre();
    EXPECT_EQ(o.Cfg.sNome, s("GERAL"));
    EXPECT_EQ(o.Cfg.sLinguagem, s("PPLB"));
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CFG_ARGOX")).toInt(), 1);
    TOptionArgox outra(*b.dm);
    outra.Abre();
    EXPECT_EQ(b.Valor(s("SELECT COUNT(*) FROM TAB_CFG_ARGOX")).toInt(), 1);
    EXPECT_TRUE(o.Modelos().isEmpty());

    struct Caso {
        const char* caminho;
        const char* linguagem;
        const char* modelo;
        const char* qtd;
        QList<bool> respostas;
        const char* aviso; // null: the run is asked for
    };
    // Later values are wrong on purpose to pin the order: an empty language is told before the
    // unknown model, and the model before the quantity "x". Above ten labels a confirmation is
    // asked: 11 with No stops, 11 with Yes goes on. The case of 10 queues no answer, so a question
    // there would count as No and fail it.
    const Caso casos[] = {
        {" ", "PPLB", "PADRAO", "1", {}, "O CAMINHO/PORTA para comunicação com a impressora deve ser informado."},
        {"/dev/usb/lp0", "", "NENHUM", "x", {}, "O PADRÃO de comunicação com a impressora deve ser informado."},
        {"/dev/usb/lp0", "PPLB", "NENHUM", "x", {}, "Não foi possível selecionar o modelo. Tente novamente."},
        {"/dev/usb/lp0", "PPLB", "PADRAO", "2,5", {}, "A quantidade de etiquetas deve ser um numero"},
        {"/dev/usb/lp0", "PPLB", "PADRAO", "0", {}, "A quantidade de etiquetas deve ser maior que zero."},
        {"/dev/usb/lp0", "PPLB", "PADRAO", "11", {false}, "Confirma a impressão de 11 etiquetas?"},
        {"/dev/usb/lp0", "PPLA", "PADRAO", "11", {true}, nullptr},
        {"/dev/usb/lp0", "PPLB", "PADRAO", "10", {}, nullptr},
    };
    const int padrao = salvo(s("PADRAO"));
    // The form was opened before this model existed and has to read the list again to find it by
    // name.
    o.RelistaModelos();
    EXPECT_EQ(o.Modelos(), QStringList{s("PADRAO")});
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.caminho) + c.linguagem + c.modelo + c.qtd);
        b.msg.ditas.clear();
        b.msg.respostas = c.respostas;
        o.DefineCaminho(s(c.caminho));
        o.DefineLinguagem(s(c.linguagem));
        // Outside batch mode the product code and the quantity make the single line of the list:
        // 42 and "10" give "42;10".
        const std::optional<TPedidoArgox> p = o.Pedido(s(c.modelo), s(c.qtd), false, 42, {});
        EXPECT_EQ(p.has_value(), c.aviso == nullptr);
        if (c.aviso)
            EXPECT_EQ(b.msg.Textos().last(), s(c.aviso));
        if (p) {
            EXPECT_EQ(p->iCodModelo, padrao);
            EXPECT_EQ(p->bPPLA, s(c.linguagem) == s("PPLA"));
            EXPECT_EQ(p->bPPLB, s(c.linguagem) == s("PPLB"));
            EXPECT_EQ(p->MemoEtiquetas, QStringList{s("42;") + s(c.qtd)});
        }
    }
    // In batch mode the list goes as given; the row is written only once changed.
    const std::optional<TPedidoArgox> lote = o.Pedido(s("PADRAO"), s("3"), true, -1, {s("10;1"), s("11;2")});
    ASSERT_TRUE(lote);
    EXPECT_EQ(lote->MemoEtiquetas, (QStringList{s("10;1"), s("11;2")}));
    // The setters and Pedido() leave the change pending; the row gets the path only with
    // GravaPendente(), which also clears the mark.
    EXPECT_TRUE(o.Pendente());
    o.GravaPendente();
    EXPECT_EQ(b.Valor(s("SELECT CM_CAMINHO FROM TAB_CFG_ARGOX")).toString(), s("/dev/usb/lp0"));
    EXPECT_FALSE(o.Pendente());
}
