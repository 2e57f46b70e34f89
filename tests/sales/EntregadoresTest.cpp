// The deliverers: the first real key, the register's checks and normalisations, the picker's
// search, and a deletion that turns into an inactivation for a deliverer a sale names; the
// three windows driven as the user drives them.
#include "sales/Entregadores.h"
#include "sales/FrmEntregadores.h"
#include "context/DMPrincipal.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Members are built in declaration order, so b must stay above ent, which takes *b.dm in its
// initialiser. GoogleTest makes a new fixture object for each TEST_F, so the keys and messages of
// one test do not reach the next through these members.
class Entregadores : public ::testing::Test {
protected:
    TTesteBanco b;
    TEntregadores ent{*b.dm};

    TEntregador novo(const QString& nome, const QString& apelido, const QString& cpf = QString())
    {
        TEntregador e;
        e.sNome = nome;
        e.sApelido = apelido;
        e.sCpf = cpf;
        return e;
    }
    // The parameter is a copy: Salva writes the new key into it and the caller's object stays
    // untouched. A refusal gives 0, which is why callers that need the row compare the result with
    // 0.
    int salva(TEntregador e)
    {
        return ent.Salva(e) ? e.iCodEntregador : 0;
    }
    // The check for an empty list matters because QList::last() may not be called on one.
    // Questions are recorded here as well as warnings.
    QString ultima() const { return b.msg.ditas.isEmpty() ? QString() : b.msg.ditas.last().texto; }
    // The order of the rows is kept, so a comparison with a QStringList checks the sequence as
    // well as the contents.
    QStringList apelidos(const QList<TEntregadores::TLinha>& linhas)
    {
        QStringList r;
        for (const auto& l : linhas)
            r << l.sApelido.trimmed();
        return r;
    }
};

TEST_F(Entregadores, PrimeiroGanhaChaveUmEGravaNormalizado)
{
    // One row is there before the first save, yet the first key below is 1 and the next 2.
    // Counting the rows and adding one would start at 2 instead.
    ASSERT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_ENTREGADOR")).toInt(), 1);
    // Lower case and accents are mixed on purpose, because the two fields are treated differently:
    // the nickname becomes "ZE ACAI" without accents, while the name is put in upper case and
    // keeps its "Ã".
    TEntregador e = novo(QStringLiteral("joão da silva"), QStringLiteral("Zé Açaí"));
    e.sTel = QStringLiteral("1133334444");
    e.valEntrega = TCentavos::DeCentavos(550);
    e.dPorCnt = 2.5;
    ASSERT_TRUE(ent.Salva(e)) << ultima().toStdString();
    EXPECT_EQ(e.iCodEntregador, 1);
    const QVariantMap r = b.Linha(QStringLiteral("SELECT * FROM TAB_CAD_ENTREGADOR WHERE CM_COD_ENTREGADOR = 1"));
    EXPECT_EQ(r.value(QStringLiteral("CM_APE_LID")).toString(), QStringLiteral("ZE ACAI"));
    EXPECT_EQ(r.value(QStringLiteral("CM_NOME")).toString(), QStringLiteral("JOÃO DA SILVA"));
    EXPECT_EQ(r.value(QStringLiteral("CM_TEL")).toString(), QStringLiteral("(11) 3333-4444"));
    EXPECT_EQ(r.value(QStringLiteral("CM_ATIVO")).toString(), QStringLiteral("S"));
    // A CPF that was never filled in is stored as NULL, not as an empty text.
    EXPECT_TRUE(r.value(QStringLiteral("CM_CPF")).isNull());
    EXPECT_EQ(TCentavos::DeColuna(r.value(QStringLiteral("CM_VAL_ENTREGA"))), TCentavos::DeCentavos(550));
    EXPECT_EQ(salva(novo(QStringLiteral("B"), QStringLiteral("B"))), 2);
}

TEST_F(Entregadores, RecusasDoSalvarEmOrdem)
{
    // This row takes key 1, and its nickname and CPF are what the last two cases collide with.
    // Le(1) further down relies on that key too.
    ASSERT_GT(salva(novo(QStringLiteral("ANA"), QStringLiteral("ANINHA"), QStringLiteral("52998224725"))), 0);
    struct {
        const char* caso;
        TEntregador e;
        const char* aviso;
        const char* campo;
    } casos[] = {
        {"no nickname", novo(QStringLiteral("X"), QStringLiteral("   ")), "Necessário informar o APELIDO.", "EdtApelido"},
        {"no name", novo(QString(), QStringLiteral("X")), "Necessário informar o NOME.", "EdtNome"},
        {"negative fee", [&] { auto e = novo(QStringLiteral("X"), QStringLiteral("X")); e.valEntrega = TCentavos::DeCentavos(-1); return e; }(),
         "O VALOR POR ENTREGA não pode ser negativo.", "EdtValEntrega"},
        {"negative percentage", [&] { auto e = novo(QStringLiteral("X"), QStringLiteral("X")); e.dPorCnt = -0.5; return e; }(),
         "A (%) SOBRE A ENTREGA não pode ser negativa.", "EdtPorCnt"},
        {"same nickname, with accents", novo(QStringLiteral("X"), QStringLiteral("ANÍNHA")), "Esse APELIDO já está sendo utilizado.", "EdtApelido"},
        {"same CPF", novo(QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("52998224725")), "Esse CPF já está sendo utilizado.", "EdtCpf"},
    };
    // The loop variable is a non-const reference because Salva changes the deliverer it is given.
    for (auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Without this, a refusal that said nothing would be compared with the message left by the
        // case before.
        b.msg.ditas.clear();
        QString campo;
        // Besides the message, Salva reports through the optional pointer the name of the field at
        // fault, such as "EdtCpf" for a repeated CPF.
        EXPECT_FALSE(ent.Salva(c.e, &campo));
        EXPECT_EQ(ultima(), QString::fromUtf8(c.aviso));
        EXPECT_EQ(campo, QString::fromLatin1(c.campo));
    }
    // The two rows are the one present from the start and ANA, so the six refused saves wrote
    // nothing.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_ENTREGADOR")).toInt(), 2);
    // Without CPF any number may be saved; an edit keeps its own nickname and CPF.
    EXPECT_GT(salva(novo(QStringLiteral("C"), QStringLiteral("C"))), 0);
    // Two blanks count as no CPF. C was saved without one just before, so this also shows that two
    // deliverers lacking a CPF do not clash.
    EXPECT_GT(salva(novo(QStringLiteral("D"), QStringLiteral("D"), QStringLiteral("  "))), 0);
    // The record read back still carries ANINHA and the CPF already in the table, so the
    // uniqueness checks have to leave out the row being edited.
    TEntregador ana = ent.Le(1);
    ana.sRadio = QStringLiteral("77*1234");
    EXPECT_TRUE(ent.Salva(ana)) << ultima().toStdString();
}

TEST_F(Entregadores, PesquisaDoSeletorSoAtivos)
{
    // Each part of this row serves a search below: "0%" is found in the name, "444" in the CPF
    // 11144477735, and "jos" in the nickname, stored as JOSE.
    ASSERT_GT(salva(novo(QStringLiteral("CARLOS 100%"), QStringLiteral("JOSÉ"), QStringLiteral("11144477735"))), 0);
    ASSERT_GT(salva(novo(QStringLiteral("MARIA"), QStringLiteral("MARIAZINHA"))), 0);
    TEntregador inativo = novo(QStringLiteral("PEDRO"), QStringLiteral("PEDRINHO"));
    inativo.bInativo = true;
    ASSERT_GT(salva(inativo), 0);
    // For "A_" the empty result is the proof: as a wildcard, "_" would match the "AR" in CARLOS
    // and the "AZ" in MARIAZINHA. "PEDR" would match the third row by name and nickname if it were
    // active.
    const struct {
        const char* texto;
        QStringList esperados;
    } casos[] = {
        {"", {QStringLiteral("JOSE"), QStringLiteral("MARIAZINHA")}},
        {"P", {QStringLiteral("JOSE"), QStringLiteral("MARIAZINHA")}}, // one character lists all
        {"jos", {QStringLiteral("JOSE")}},
        {"josé", {QStringLiteral("JOSE")}},              // the nickname without its accents
        {"444", {QStringLiteral("JOSE")}},               // the CPF
        {"zinh", {QStringLiteral("MARIAZINHA")}},
        {"PEDR", {}},                                    // inactive: never offered
        {"0%", {QStringLiteral("JOSE")}},                // "%" stands for itself
        {"A_", {}},                                      // and so does "_"
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(apelidos(ent.Filtra(QString::fromUtf8(c.texto))), c.esperados);
    }
    // The list shows every deliverer but the row -1, inactive ones too.
    EXPECT_EQ(apelidos(ent.Lista()), (QStringList{QStringLiteral("JOSE"), QStringLiteral("MARIAZINHA"), QStringLiteral("PEDRINHO")}));
}

TEST_F(Entregadores, ApagarUsadoPerguntaEInativa)
{
    const int usado = salva(novo(QStringLiteral("USADO"), QStringLiteral("USADO")));
    const int livre = salva(novo(QStringLiteral("LIVRE"), QStringLiteral("LIVRE")));
    // The sale is already cancelled, and it still counts as a use that prevents the deletion.
    b.Sql(QStringLiteral("INSERT INTO TAB_VND_BAL (CM_COD_VND, CM_TIPO, CM_STA_TUS, CM_COD_ENTREGADOR) VALUES (1, 'VENDA', 'CANCELADA', ?)"),
          {usado});
    // A deliverer that no sale names is removed without a question, hence the empty message list.
    EXPECT_EQ(ent.Apaga(livre), TEntregadores::TApaga::Apagado);
    EXPECT_TRUE(b.msg.ditas.isEmpty());
    // The scripted reply answers the question Apaga is about to ask. With No the row is kept, and
    // the same call is then repeated with Yes.
    b.msg.respostas = {false};
    EXPECT_EQ(ent.Apaga(usado), TEntregadores::TApaga::Mantido);
    EXPECT_EQ(ultima(), TEntregadores::kUtilizado);
    b.msg.respostas = {true};
    EXPECT_EQ(ent.Apaga(usado), TEntregadores::TApaga::Inativado);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_ATIVO FROM TAB_CAD_ENTREGADOR WHERE CM_COD_ENTREGADOR = ?"), {usado}).toString(),
              QStringLiteral("N"));
    // The initial row and USADO remain: inactivation only changes CM_ATIVO to "N", while LIVRE is
    // really gone.
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_ENTREGADOR")).toInt(), 2);
}

TEST_F(Entregadores, JanelasCadastroListaESeletor)
{
    std::unique_ptr<QDialog> j;
    auto* sel = MostraJanela<TFrmSelEntregador>(j, QStringLiteral("TFrmSelEntregador"), *b.dm);
    ASSERT_NE(sel, nullptr);
    // With an empty grid the button warns, leaves the picker open and yields no deliverer. The
    // same button is used again at the end, once there is a row.
    sel->BtnAbrirClick();
    EXPECT_EQ(ultima(), QStringLiteral("Nenhum ENTREGADOR foi selecionado na grade."));
    EXPECT_TRUE(sel->isVisible());
    EXPECT_FALSE(sel->Entregador());

    // "Cadastro" -> the list -> "Novo" -> the register, typed and saved.
    QuandoAbrir<TFrmEntregador>([&](TFrmEntregador* lista) {
        // Each handler is registered before the click that opens its window, because that click
        // does not return until the window closes. The checks after BtnNovoClick therefore see the
        // grid with the new deliverer in it.
        QuandoAbrir<TFrmCadEntregador>([&](TFrmCadEntregador* cad) {
            EXPECT_TRUE(cad->Editando());
            DigitaEm(cad->EdtNome, QStringLiteral("bruno"));
            DigitaEm(cad->EdtApelido, QStringLiteral("Brunao"));
            DigitaEm(cad->EdtTel, QStringLiteral("1133334444"));
            EXPECT_TRUE(cad->BtnPostClick()) << ultima().toStdString();
        });
        lista->BtnNovoClick();
        EXPECT_EQ(lista->GrdEntregadores->rowCount(), 1);
        EXPECT_EQ(lista->GrdEntregadores->item(0, 2)->text(), QStringLiteral("BRUNAO"));
        EXPECT_EQ(lista->GrdEntregadores->item(0, 3)->text(), QStringLiteral("(11) 3333-4444"));
        lista->close();
    });
    sel->BtnCadastroClick();
    // Closing the list brings the new deliverer into the picker without a further search. The row
    // is also ready to be chosen, since BtnAbrirClick now succeeds with no selection made by the
    // test.
    ASSERT_EQ(sel->GrdEntregadores->rowCount(), 1);
    sel->BtnAbrirClick();
    EXPECT_EQ(sel->Entregador(), 1);
    EXPECT_FALSE(sel->isVisible());
}

TEST_F(Entregadores, FecharCadastroNovoPerguntaEFicaSemApelido)
{
    std::unique_ptr<QDialog> j;
    // The key -1 opens the register on a new deliverer rather than on a stored one.
    auto* cad = MostraJanela<TFrmCadEntregador>(j, QStringLiteral("TFrmCadEntregador"), *b.dm, nullptr, {{"iCodEntregador", -1}});
    ASSERT_NE(cad, nullptr);
    // Yes means "save", but the nickname is empty, so the save is refused and the close is called
    // off. That leaves two messages in order: the question, then the refusal.
    b.msg.respostas = {true};
    cad->close();
    EXPECT_TRUE(cad->isVisible());
    ASSERT_GE(b.msg.ditas.size(), 2);
    EXPECT_EQ(b.msg.ditas.at(b.msg.ditas.size() - 2).texto, QStringLiteral("Deseja salvar as alterações no cadastro de ENTREGADORES?"));
    EXPECT_EQ(ultima(), QStringLiteral("Necessário informar o APELIDO."));
    // No discards the entry, so the window closes and the table still has just its initial row.
    b.msg.respostas = {false};
    cad->close();
    EXPECT_FALSE(cad->isVisible());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CAD_ENTREGADOR")).toInt(), 1);
}

} // namespace
