// The fiscal data of services: the eight PIS/COFINS dialogs as one table (caption, table, the
// service group, save and reopen), their refusals; the CFOP rows of a service and their checks;
// the guards, notices and jobs of the "FISCAL" tab; and the register saving a service's ISSQN
// data and CFOPs, driven offscreen.
#include "products/PainelCodigosFornec.h"
#include "services/CadSv.h"
#include "services/CfopSv.h"
#include "services/FiscalSv.h"
#include "services/FrmCadsv.h"
#include "taxes/FrmPisCofinsSV.h"
#include "services/PainelFiscalSv.h"
#include "services/PisCofinsSV.h"
#include "ui/Cadastro.h"
#include "ui/Editores.h"
#include "ui/FrmCadastro.h"
#include "context/Janelas.h"
#include "core/Texto.h"
#include "core/Utf8.h"
#include "support/Ambiente.h"
#include "support/Janela.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

class FiscalSv : public ::testing::Test {
protected:
    TTesteBanco b;

    void SetUp() override
    {
        b.Sql(QStringLiteral("INSERT INTO TAB_SITU_TRIB_PIS_COFINS (CM_COD_SITU_PIS_COFINS, CM_COD_SITU, CM_DES_CRI) "
                             "VALUES (9001, '01', 'TESTE TRIBUTAVEL ALIQUOTA BASICA')"));
        b.Sql(QStringLiteral("INSERT INTO TAB_SITU_TRIB_PIS_COFINS (CM_COD_SITU_PIS_COFINS, CM_COD_SITU, CM_DES_CRI) "
                             "VALUES (9002, '07', 'TESTE ISENTA DA CONTRIBUICAO')"));
    }
    void servico(int cod, const char* nome, const char* status = "AT")
    {
        b.Sql(QStringLiteral("INSERT INTO TAB_CAD_SV (CM_COD_SV, CM_NOM_SV, CM_VAL_MIN, CM_COD_CLA, CM_DUR_CAO, CM_VAL_SV, "
                             "CM_STA_TUS, CM_LMB_REV, CM_PIS_PDR, CM_PIS_ST_PDR, CM_COFINS_PDR, CM_COFINS_ST_PDR) "
                             "VALUES (?, ?, 'N', 1, 0, 10, ?, 0, 'N', 'N', 'N', 'N')"),
              {cod, QString::fromUtf8(nome), QString::fromLatin1(status)});
    }
    int conta(const QString& tabela) { return b.Valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt(); }
    QStringList textos() const { return b.msg.Textos(); }
};

// ---- the eight dialogs -------------------------------------------------------------------------

TEST_F(FiscalSv, OsOitoDialogosSalvamEReabremSuaLinha)
{
    servico(5, "ALINHAMENTO");
    const struct {
        const char* classe;
        const char* titulo;
        const char* tabela;
        const char* reais;
        bool porServico;
    } casos[] = {
        {"TFrmPISPadraoSV", "PIS - Padrão", "TAB_PIS_PDR_SV", "CM_ALQ_PIS_REAIS", false},
        {"TFrmPISSTPadraoSV", "PIS ST - Padrão", "TAB_PIS_ST_PDR_SV", "CM_ALQ_PIS_REAIS", false},
        {"TFrmCOFINSPadraoSV", "COFINS - Padrão", "TAB_COFINS_PDR_SV", "CM_ALQ_COFINS_REAIS", false},
        {"TFrmCOFINSSTPadraoSV", "COFINS ST - Padrão", "TAB_COFINS_ST_PDR_SV", "CM_ALQ_COFINS_REAIS", false},
        {"TFrmPisSV", "PIS - Serviço", "TAB_PIS_SV", "CM_ALQ_PIS_REAIS", true},
        {"TFrmPisSTSV", "PIS ST - Serviço", "TAB_PIS_ST_SV", "CM_ALQ_PIS_REAIS", true},
        {"TFrmCofinsSV", "COFINS - Serviço", "TAB_COFINS_SV", "CM_ALQ_COFINS_REAIS", true},
        {"TFrmCofinsSTSV", "COFINS ST - Serviço", "TAB_COFINS_ST_SV", "CM_ALQ_COFINS_REAIS", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.classe);
        const QString tabela = QString::fromLatin1(c.tabela);
        const Janelas::Propriedades props = {{"iCodEst", 5}};
        std::unique_ptr<QDialog> j;
        auto* d = MostraJanela<TFrmPisCofinsSV>(j, QString::fromLatin1(c.classe), *b.dm, nullptr, props);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), s(c.titulo));
        auto* grupo = d->findChild<QGroupBox*>(QStringLiteral("GrpServico"));
        EXPECT_EQ(grupo != nullptr, c.porServico);
        if (grupo)
            EXPECT_EQ(d->DbedtNomeSv->text(), QStringLiteral("ALINHAMENTO"));
        // A table without a row opens on a new one, by percentage.
        EXPECT_TRUE(d->RadPercent->isChecked());
        EXPECT_FALSE(d->EdtAliqPercent->isHidden());
        EXPECT_TRUE(d->EdtAliqReais->isHidden());
        DigitaEm(d->DbLookSituTrib->lineEdit(), QStringLiteral("TESTE ISENTA DA CONTRIBUICAO"));
        DigitaEm(d->EdtAliqPercent, QStringLiteral("1,65"));
        d->RadValor->click();
        EXPECT_TRUE(d->EdtAliqPercent->isHidden());
        EXPECT_FALSE(d->EdtAliqReais->isHidden());
        DigitaEm(d->EdtAliqReais, QStringLiteral("0,25"));
        d->cxButton6->click();
        EXPECT_TRUE(b.msg.ditas.isEmpty()) << textos().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(d->result(), QDialog::Accepted);
        j.reset();
        // The hidden percentage is kept beside the value in reais.
        const QString extra = c.porServico ? QStringLiteral(" || '|' || CM_COD_SV") : QString();
        const QString pct = QString::fromLatin1(c.reais).replace(QStringLiteral("REAIS"), QStringLiteral("PER_CENT"));
        EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_COD_PIS_COFINS || '|' || CM_COD_SITU || '|' || CM_TIP_CALC || '|' || "
                                         "%1 || '|' || %2%3 FROM %4")
                              .arg(pct, QString::fromLatin1(c.reais), extra, tabela))
                      .toString(),
                  QStringLiteral("9002|07|VL|1.65|0.25") + (c.porServico ? QStringLiteral("|5") : QString()));

        // Opened again it edits that row: the way and the situation as stored, no second row.
        d = MostraJanela<TFrmPisCofinsSV>(j, QString::fromLatin1(c.classe), *b.dm, nullptr, props);
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(d->RadValor->isChecked());
        EXPECT_EQ(d->DbLookSituTrib->currentText(), QStringLiteral("TESTE ISENTA DA CONTRIBUICAO"));
        EXPECT_EQ(d->EdtAliqReais->text(), QStringLiteral("0,25"));
        d->RadPercent->click();
        d->cxButton6->click();
        j.reset();
        EXPECT_EQ(conta(tabela), 1);
        EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_TIP_CALC FROM %1").arg(tabela)).toString().trimmed(), QStringLiteral("PR"));
    }
}

TEST_F(FiscalSv, DialogoRecusaSemSituacaoEAliquotaNegativa)
{
    servico(5, "ALINHAMENTO");
    TPisCofinsSV d(*b.dm, TMembroPisCofinsSV::Cofins);
    d.Abre(5);
    const struct {
        const char* texto;      // typed in the drop-down
        const char* percentual; // the rates typed, null for none
        const char* reais;
        const char* aviso;
        const char* campo;
    } casos[] = {
        {"", nullptr, nullptr, "Necessário selecionar uma situação tributária.", "SITUACAO"},
        {"OUTRA QUALQUER", nullptr, nullptr, "Favor re-selecionar a situação tributária.", "SITUACAO"},
        {"TESTE TRIBUTAVEL ALIQUOTA BASICA", "-1", nullptr, "A alíquota em percentual não pode ser menor que zero.",
         "CM_ALQ_COFINS_PER_CENT"},
        {"TESTE TRIBUTAVEL ALIQUOTA BASICA", "7,6", "-0,01", "A alíquota em reais não pode ser menor que zero.",
         "CM_ALQ_COFINS_REAIS"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.aviso);
        b.msg.ditas.clear();
        d.DefineTextoSituacao(QString::fromUtf8(c.texto));
        if (c.percentual)
            d.DefineAliquotaPercentual(Texto::StrToFloat(QString::fromLatin1(c.percentual)));
        if (c.reais)
            d.DefineAliquotaReais(Texto::StrToFloat(QString::fromLatin1(c.reais)));
        EXPECT_FALSE(d.Salva());
        EXPECT_EQ(textos(), QStringList{s(c.aviso)});
        EXPECT_EQ(d.CampoRecusado(), QString::fromLatin1(c.campo));
        EXPECT_TRUE(d.Cadastro().Pendente());
    }
    // The negative rates went back to 0; the row saves at the next attempt.
    EXPECT_EQ(d.AliquotaReais().toDouble(), 0.0);
    EXPECT_TRUE(d.Salva());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_COD_SITU || '|' || CM_ALQ_COFINS_PER_CENT || '|' || CM_ALQ_COFINS_REAIS "
                                     "FROM TAB_COFINS_SV"))
                  .toString(),
              QStringLiteral("01|7.60|0.00"));
}

TEST_F(FiscalSv, DialogoCanceladoOuSemServicoNaoGrava)
{
    servico(5, "ALINHAMENTO");
    {
        std::unique_ptr<QDialog> j;
        auto* d = MostraJanela<TFrmPisCofinsSV>(j, QStringLiteral("TFrmPisSV"), *b.dm, nullptr, {{"iCodEst", 5}});
        ASSERT_NE(d, nullptr);
        DigitaEm(d->DbLookSituTrib->lineEdit(), QStringLiteral("TESTE ISENTA DA CONTRIBUICAO"));
        QTest::keyClick(d, Qt::Key_Escape);
        EXPECT_EQ(d->result(), QDialog::Rejected);
    }
    EXPECT_EQ(conta(QStringLiteral("TAB_PIS_SV")), 0);
    {
        // Closed otherwise it asks; No drops the row.
        std::unique_ptr<QDialog> j;
        auto* d = MostraJanela<TFrmPisCofinsSV>(j, QStringLiteral("TFrmPisSV"), *b.dm, nullptr, {{"iCodEst", 5}});
        ASSERT_NE(d, nullptr);
        DigitaEm(d->DbLookSituTrib->lineEdit(), QStringLiteral("TESTE ISENTA DA CONTRIBUICAO"));
        b.msg.ditas.clear();
        b.msg.respostas = {false};
        d->close();
        EXPECT_EQ(textos(), QStringList{s("Deseja salvar as alterações?")});
        EXPECT_FALSE(d->isVisible());
    }
    EXPECT_EQ(conta(QStringLiteral("TAB_PIS_SV")), 0);
    // A per-service row needs a stored service: none under key 0 or of a service that is gone.
    for (int cod : {0, 77}) {
        TPisCofinsSV d(*b.dm, TMembroPisCofinsSV::Pis);
        d.Abre(cod);
        d.DefineTextoSituacao(QStringLiteral("TESTE ISENTA DA CONTRIBUICAO"));
        b.msg.ditas.clear();
        EXPECT_FALSE(d.Salva());
        EXPECT_EQ(textos(), QStringList{s("Esse serviço não existe no cadastro.")});
    }
    EXPECT_EQ(conta(QStringLiteral("TAB_PIS_SV")), 0);
}

TEST_F(FiscalSv, PadraoDeUmaLinhaSoEntreEstacoes)
{
    TPisCofinsSV a(*b.dm, TMembroPisCofinsSV::PISPadrao);
    TPisCofinsSV outra(*b.dm, TMembroPisCofinsSV::PISPadrao);
    a.Abre();
    outra.Abre();
    a.EscolheSituacao(9001);
    outra.EscolheSituacao(9002);
    EXPECT_TRUE(a.Salva());
    EXPECT_FALSE(outra.Salva());
    EXPECT_EQ(textos(), QStringList{s("Essa definição já foi salva em outra estação. Abra-a novamente para alterá-la.")});
    EXPECT_EQ(conta(QStringLiteral("TAB_PIS_PDR_SV")), 1);
}

// Stations defining the same services at once, their inserts still open while the others try: each
// save is stored or told that another station got there first, never an engine error or a second row.
TEST_F(FiscalSv, EstacoesJuntasDeixamUmaLinhaPorServico)
{
    constexpr int kServicos = 6, kEstacoes = 4;
    for (int i = 0; i < kServicos; ++i)
        servico(700 + i, "SERVICO");
    std::atomic<int> gravadas{0};
    const QString outra = s("Essa definição já foi salva em outra estação. Abra-a novamente para alterá-la.");
    const std::vector<std::string> erros = EstacoesJuntas(kEstacoes, [&](TDMPrincipal& dm, int) {
        for (int i = 0; i < kServicos; ++i) {
            TPisCofinsSV d(dm, TMembroPisCofinsSV::Cofins);
            d.Abre(700 + i);
            d.EscolheSituacao(9001);
            if (d.Salva()) {
                ++gravadas;
                continue;
            }
            const QStringList ditas = static_cast<TMensagensRoteiro&>(dm.Mensagens()).Textos();
            if (ditas.isEmpty() || ditas.last() != outra)
                throw std::runtime_error(ditas.join(s("; ")).toStdString());
        }
    });
    for (const std::string& e : erros)
        EXPECT_EQ(e, "");
    EXPECT_GE(gravadas.load(), kServicos);
    EXPECT_EQ(conta(QStringLiteral("TAB_COFINS_SV")), kServicos);
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(DISTINCT CM_COD_SV) FROM TAB_COFINS_SV")).toInt(), kServicos);
}

// ---- CFOP rows ---------------------------------------------------------------------------------

TEST_F(FiscalSv, CfopDoServicoComSuasChecagens)
{
    servico(5, "ALINHAMENTO");
    servico(6, "BALANCEAMENTO");
    TCfopSv outro(*b.dm);
    outro.Carrega(6);
    ASSERT_TRUE(outro.Novo());
    outro.Cadastro().DefineValor(QStringLiteral("CM_CFOP"), QStringLiteral("5933"));
    outro.Cadastro().DefineValor(QStringLiteral("CM_DES_CRI"), QStringLiteral("venda"));
    ASSERT_TRUE(outro.Salva());

    TCfopSv c(*b.dm);
    c.Carrega(5);
    ASSERT_TRUE(c.Novo());
    EXPECT_EQ(c.Cadastro().Valor(QStringLiteral("CM_CFOP_PDR")).toString(), QStringLiteral("N"));
    const struct {
        const char* cfop;
        const char* descricao;
        const char* aviso; // null: saved
        const char* campo;
    } casos[] = {
        {"593", "VENDA", "O CFOP deve ser informado com 4 digitos.", "CM_CFOP"},
        {"59A3", "VENDA", "O CFOP deve conter apenas números.", "CM_CFOP"},
        {"-593", "VENDA", "O CFOP deve conter apenas números.", "CM_CFOP"},
        {"5933", "  ", "Uma DESCRIÇÃO do CFOP deve ser informada (Exemplo: VENDA, VENDA PARA FORA DO ESTADO, VENDA COM "
                       "ST, DEVOLUÇÃO ).",
         "CM_DES_CRI"},
        {" 5933 ", "venda", nullptr, nullptr}, // another service's CFOP and description may repeat here
        {"5933", "OUTRA", "Esse CFOP já foi cadastrado para esse serviço, o programa não permite CFOPs repetidos.",
         "CM_CFOP"},
        {"6933", "Venda", "Essa descrição de CFOP já foi cadastrada para esse serviço, o programa não permite descrições "
                          "repetidas.",
         "CM_DES_CRI"},
        {"6933", "venda para fora do estado", nullptr, nullptr},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.cfop);
        b.msg.ditas.clear();
        if (!c.Pendente())
            ASSERT_TRUE(c.Novo());
        c.Cadastro().DefineValor(QStringLiteral("CM_CFOP"), QString::fromLatin1(k.cfop));
        c.Cadastro().DefineValor(QStringLiteral("CM_DES_CRI"), QString::fromLatin1(k.descricao));
        EXPECT_EQ(c.Salva(), k.aviso == nullptr);
        EXPECT_EQ(textos(), k.aviso ? QStringList{s(k.aviso)} : QStringList());
        EXPECT_EQ(c.CampoRecusado(), k.campo ? QString::fromLatin1(k.campo) : QString());
    }
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT LIST(CM_CFOP || ':' || CM_DES_CRI || ':' || CM_CFOP_PDR, ';') FROM "
                                     "(SELECT * FROM TAB_CFOP_SV WHERE CM_COD_SV = 5 ORDER BY CM_CFOP)"))
                  .toString(),
              QStringLiteral("5933:VENDA:N;6933:VENDA PARA FORA DO ESTADO:N"));

    // "Padrão" flips with one click and is saved with the row; two rows may both be the default.
    ASSERT_TRUE(c.AlternaPadrao(0));
    ASSERT_TRUE(c.Salva());
    ASSERT_TRUE(c.AlternaPadrao(1));
    ASSERT_TRUE(c.Salva());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CFOP_SV WHERE CM_COD_SV = 5 AND CM_CFOP_PDR = 'S'")).toInt(), 2);

    b.msg.ditas.clear();
    b.msg.respostas = {true};
    ASSERT_TRUE(c.Cadastro().Posiciona(0));
    EXPECT_TRUE(c.Exclui());
    EXPECT_EQ(textos(), (QStringList{s("Deseja excluir o CFOP selecionado?"), s("O CFOP foi excluído.")}));
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CFOP_SV WHERE CM_COD_SV = 5")).toInt(), 1);
}

TEST_F(FiscalSv, CfopGravadoPorOutraEstacaoDepoisDaChecagemNaoSeRepete)
{
    servico(5, "ALINHAMENTO");
    TCfopSv c(*b.dm);
    c.Carrega(5);
    ASSERT_TRUE(c.Novo());
    c.Cadastro().DefineValor(QStringLiteral("CM_CFOP"), QStringLiteral("5933"));
    c.Cadastro().DefineValor(QStringLiteral("CM_DES_CRI"), QStringLiteral("VENDA"));
    c.Cadastro().AntesDeGravar = [this](TCadastro&) {
        b.Sql(QStringLiteral("INSERT INTO TAB_CFOP_SV (CM_COD_CFOP_SV, CM_CFOP, CM_DES_CRI, CM_COD_SV, CM_CFOP_PDR) "
                             "VALUES (900, '5933', 'OUTRA', 5, 'N')"));
    };
    EXPECT_FALSE(c.Salva());
    EXPECT_TRUE(c.Pendente());
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT COUNT(*) FROM TAB_CFOP_SV WHERE CM_COD_SV = 5")).toInt(), 1);
}

TEST_F(FiscalSv, CfopSoComServicoGravadoEAtivo)
{
    servico(8, "INATIVO", "IN");
    TCfopSv c(*b.dm);
    bool inativo = false;
    c.ServicoInativo = [&] { return inativo; };
    c.Carrega(0);
    EXPECT_FALSE(c.Novo());
    c.Carrega(8);
    inativo = true;
    EXPECT_FALSE(c.Novo());
    EXPECT_EQ(textos(), (QStringList{s("Cadastre um serviço antes de utilizar essa função."),
                                     s("Esse serviço está INATIVO. Para utilizar essa função você deve ativar esse serviço "
                                       "desmarcando a opção SERVIÇO INATIVO.")}));
    b.msg.ditas.clear();
    EXPECT_FALSE(c.Exclui());
    EXPECT_EQ(textos(), QStringList{s("Nenhum CFOP selecionado para ser excluído")});
}

// ---- the tab's rules ---------------------------------------------------------------------------

TEST_F(FiscalSv, DefinirAvisaDoPadraoEExcluirPergunta)
{
    servico(5, "ALINHAMENTO");
    b.Sql(QStringLiteral("UPDATE TAB_CAD_SV SET CM_PIS_ST_PDR = 'S', CM_COFINS_ST_PDR = 'S' WHERE CM_COD_SV = 5"));
    TCadSv sv(*b.dm);
    ASSERT_TRUE(sv.Abre(5));
    TFiscalSv f(*b.dm, sv);
    EXPECT_TRUE(f.AntesDeDefinir(TImpostoSV::PIS));
    EXPECT_TRUE(f.AntesDeDefinir(TImpostoSV::PISST));
    EXPECT_TRUE(f.AntesDeDefinir(TImpostoSV::COFINSST));
    EXPECT_EQ(textos(), (QStringList{s("Esse serviço está marcado para utilizar o PIS-ST padrão, portanto, as definições de PIS "
                                       "específicas não serão utilizadas na NF-e."),
                                     s("Esse serviço está marcado para utilizar o COFINS-ST padrão, portanto, as definições de "
                                       "COFINS específicas não serão utilizadas na NF-e.")}));

    b.msg.ditas.clear();
    EXPECT_FALSE(f.Exclui(TImpostoSV::COFINS));
    EXPECT_EQ(textos(), QStringList{s("Nenhuma definição para ser excluída.")});
    b.Sql(QStringLiteral("INSERT INTO TAB_COFINS_SV (CM_COD_COFINS_SV, CM_COD_SV, CM_COD_PIS_COFINS, CM_COD_SITU, CM_TIP_CALC, "
                         "CM_ALQ_COFINS_PER_CENT, CM_ALQ_COFINS_REAIS) VALUES (1, 5, 9001, '01', 'VL', 7.6, 0.35)"));
    const TResumoPisCofinsSV r = f.Resumo(TImpostoSV::COFINS);
    EXPECT_EQ(QStringList({r.sSituacao, r.sTipo, r.sAliquota}), (QStringList{"01", "Valor", "0,35"}));
    b.msg.ditas.clear();
    b.msg.respostas = {false, true};
    EXPECT_FALSE(f.Exclui(TImpostoSV::COFINS));
    EXPECT_TRUE(f.Exclui(TImpostoSV::COFINS));
    EXPECT_EQ(textos(), (QStringList{s("Deseja excluir essa definição?"), s("Deseja excluir essa definição?"),
                                     s("A definição foi excluída.")}));
    EXPECT_EQ(conta(QStringLiteral("TAB_COFINS_SV")), 0);

    // An inactive service refuses; a new one not saved yet has no rows to define.
    b.Sql(QStringLiteral("UPDATE TAB_CAD_SV SET CM_STA_TUS = 'IN' WHERE CM_COD_SV = 5"));
    ASSERT_TRUE(sv.Abre(5));
    b.msg.ditas.clear();
    EXPECT_FALSE(f.AntesDeDefinir(TImpostoSV::PIS));
    sv.Cancela();
    ASSERT_TRUE(sv.Novo());
    EXPECT_FALSE(f.AntesDeDefinir(TImpostoSV::PIS));
    EXPECT_EQ(textos(), (QStringList{s("Esse serviço está INATIVO. Para utilizar essa função você deve ativar esse serviço "
                                       "desmarcando a opção SERVIÇO INATIVO."),
                                     s("Cadastre um serviço antes de utilizar essa função.")}));
}

TEST_F(FiscalSv, AcoesEmMassaPerguntamChecamEEntregamOTrabalho)
{
    servico(5, "ALINHAMENTO");
    TCadSv sv(*b.dm);
    ASSERT_TRUE(sv.Abre(5));
    TFiscalSv f(*b.dm, sv);
    QStringList entradas;
    f.Informe = [&](const QString&, const QString&, QString& texto) {
        if (entradas.isEmpty())
            return false;
        texto = entradas.takeFirst();
        return true;
    };
    const auto texto = [](const Janelas::Propriedades& job) {
        QStringList t;
        for (const auto& [nome, valor] : job)
            t << QString::fromLatin1(nome) + QLatin1Char('=') + valor.toString();
        return t.join(QLatin1Char(' '));
    };
    Janelas::Propriedades job;

    // Marking and unmarking: one question each, then the job's flag.
    b.msg.respostas = {true};
    ASSERT_TRUE(f.Marca(TImpostoSV::COFINSST, false, job));
    EXPECT_EQ(texto(job), QStringLiteral("bCOFINSSTPadraoSV=true"));
    EXPECT_EQ(textos(), QStringList{s("Essa função irá MARCAR o campo: usar COFINS-ST padrão - de todos os serviços que não "
                                      "possuem COFINS-ST específico. Essa função pode demorar alguns minutos. Deseja "
                                      "continuar?")});
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    ASSERT_TRUE(f.Marca(TImpostoSV::PIS, true, job));
    EXPECT_EQ(texto(job), QStringLiteral("bDesmarcaPISPadraoSV=true"));
    EXPECT_EQ(textos(), QStringList{s("Essa função irá DESMARCAR o campo: usar PIS padrão - de todos os serviços.\nEssa "
                                      "função pode demorar alguns minutos. Deseja continuar?")});
    EXPECT_FALSE(f.Marca(TImpostoSV::PIS, false, job)) << "answered No";
    EXPECT_TRUE(job.isEmpty());

    // ISSQN: the service's own values must be there first.
    const struct {
        const char* atribui;
        const char* aviso;
    } faltas[] = {
        {"CM_SOT_TRIB_ISSQN = NULL", "Tributação deve estar preenchida."},
        {"CM_SOT_TRIB_ISSQN = 'N', CM_COD_LST_SV = ' '", "Lista de serviço deve ser informada."},
        {"CM_COD_LST_SV = '14.01', CM_VAL_ALQ = 0", "Alíquota deve ser maior que zero."},
    };
    for (const auto& k : faltas) {
        b.Sql(QStringLiteral("UPDATE TAB_CAD_SV SET %1 WHERE CM_COD_SV = 5").arg(QString::fromLatin1(k.atribui)));
        ASSERT_TRUE(sv.Abre(5));
        b.msg.ditas.clear();
        EXPECT_FALSE(f.ISSQN(job));
        ASSERT_EQ(b.msg.ditas.size(), 1);
        EXPECT_EQ(b.msg.ditas.first().texto, s(k.aviso));
        EXPECT_EQ(b.msg.ditas.first().titulo, kInformacao);
    }
    b.Sql(QStringLiteral("UPDATE TAB_CAD_SV SET CM_VAL_ALQ = 3.5, CM_IND_ISS_SV = 1, CM_COD_SV_NFE = '1401' "
                         "WHERE CM_COD_SV = 5"));
    ASSERT_TRUE(sv.Abre(5));
    b.msg.respostas = {true, false};
    ASSERT_TRUE(f.ISSQN(job));
    EXPECT_EQ(texto(job), QStringLiteral("bISSQN=true sTribSv=N sCodSv=14.01 dAlqSV=3.5 iIndISS=1 iIncent=0 sCodNFE=1401 "
                                         "sNumProc= bSobrePor=false"));

    // Approximate taxes: the percentage and the source asked.
    const struct {
        QStringList digitado;
        const char* aviso; // null: the job
        const char* esperado;
    } tributos[] = {
        {{}, "Nenhum valor informado.", nullptr},
        {{"abc"}, "Valor informado está incorreto.", nullptr},
        {{"-1"}, "Valor informado não pode ser menor que zero.", nullptr},
        {{"0", " "}, "A fonte deve ser informada.", nullptr},
        {{"0", "ibpt"}, nullptr, "bTribSV=true dPorc=0 sFonte=IBPT bSobrePor=true"},
        {{"13,45", "ibpt"}, nullptr, "bTribSV=true dPorc=13.45 sFonte=IBPT bSobrePor=true"},
    };
    for (const auto& k : tributos) {
        SCOPED_TRACE(k.digitado.join(QLatin1Char('/')).toStdString());
        entradas = k.digitado;
        b.msg.ditas.clear();
        b.msg.respostas = {true, true};
        EXPECT_EQ(f.TributosAproximados(job), k.aviso == nullptr);
        if (k.aviso)
            EXPECT_EQ(b.msg.ditas.last().texto, s(k.aviso));
        else
            EXPECT_EQ(texto(job), QString::fromLatin1(k.esperado));
    }

    // The default CFOP of every service.
    const struct {
        QStringList digitado;
        const char* aviso;
        const char* esperado;
    } cfops[] = {
        {{"593"}, "O CFOP deve conter 4 caracteres.", nullptr},
        {{"59.3"}, "O CFOP deve conter apenas números.", nullptr},
        {{"5933", ""}, "A descrição do CFOP deve ser informada.", nullptr},
        {{"5933"}, nullptr, nullptr}, // the description's box cancelled: nothing runs, nothing said
        {{" 5933 ", "prestação"}, nullptr, "bCFOPPadraoSV=true sCFOP=5933 sDescr=PRESTAÇÃO"},
    };
    for (const auto& k : cfops) {
        SCOPED_TRACE(k.digitado.join(QLatin1Char('/')).toStdString());
        entradas = k.digitado;
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        EXPECT_EQ(f.CFOPPadrao(job), k.esperado != nullptr);
        if (k.aviso)
            EXPECT_EQ(b.msg.ditas.last().texto, s(k.aviso));
        else if (!k.esperado)
            EXPECT_EQ(b.msg.ditas.size(), 1);
        if (k.esperado)
            EXPECT_EQ(texto(job), s(k.esperado));
    }
    // Pending changes of the service come first.
    ASSERT_TRUE(sv.DefineCampo(QStringLiteral("CM_NOM_SV"), QStringLiteral("OUTRO")));
    b.msg.ditas.clear();
    EXPECT_FALSE(f.CFOPPadrao(job));
    EXPECT_EQ(textos(), QStringList{s("Salve ou cancele as alterações no cadastro de serviços antes de utilizar essa função.")});
}

// ---- the register ------------------------------------------------------------------------------

// The data-repair window as the tab meets it: the job's flag as a property it declares.
class TManutFiscalSvTeste : public QDialog {
    Q_OBJECT
    Q_PROPERTY(bool bPISSTPadraoSV MEMBER bPISSTPadraoSV)
public:
    using QDialog::QDialog;
    bool bPISSTPadraoSV = false;
};

class FiscalSvJanela : public FiscalSv {
protected:
    std::unique_ptr<QDialog> j;
    TFrmCadsv* frm = nullptr;
    TPainelFiscalSv* fiscal = nullptr;

    void Abre(int cod)
    {
        frm = MostraJanela<TFrmCadsv>(j, QStringLiteral("TFrmCadsv"), *b.dm, nullptr, {{"iCodAbre", cod}});
        ASSERT_NE(frm, nullptr);
        fiscal = frm->PainelFiscal;
        frm->PageControl1->setCurrentWidget(frm->TabFiscal);
        QCoreApplication::processEvents();
    }
    void celula(int linha, int coluna, const QString& valor)
    {
        fiscal->QryCFOP->setData(fiscal->QryCFOP->index(linha, coluna), valor, Qt::EditRole);
    }
};

TEST_F(FiscalSvJanela, IssqnECfopSalvosEReabertos)
{
    b.Sql(QStringLiteral("INSERT INTO TAB_LC_SV (CM_COD_LC_SV, CM_DES_SV) VALUES ('14.01', 'LUBRIFICACAO, LIMPEZA E REVISAO')"));
    servico(5, "ALINHAMENTO");
    Abre(5);
    EXPECT_EQ(fiscal->DbedtNomeFiscal->text(), QStringLiteral("ALINHAMENTO"));
    QStringList paginas;
    for (int i = 0; i < fiscal->PageTributacao->count(); ++i)
        paginas << fiscal->PageTributacao->tabText(i);
    EXPECT_EQ(paginas, (QStringList{"ISSQN", "CFOP", "PIS", "COFINS", "Total Aproximado de Tributos"}));

    fiscal->CmbTribISSQN->setCurrentIndex(1);
    emit fiscal->CmbTribISSQN->activated(1);
    DigitaEm(fiscal->EdtAliqISS, QStringLiteral("2,5"));
    fiscal->CmbListaSv->setCurrentIndex(0);
    emit fiscal->CmbListaSv->activated(0);
    fiscal->CmbIndISS->setCurrentIndex(2);
    emit fiscal->CmbIndISS->activated(2);
    fiscal->CmbIncentivo->setCurrentIndex(1);
    emit fiscal->CmbIncentivo->activated(1);
    DigitaEm(fiscal->EdtCodSvNFE, QStringLiteral("1401"));
    DigitaEm(fiscal->EdtNumProc, QStringLiteral("PROC-77"));
    DigitaEm(fiscal->EdtPorCntTrib, QStringLiteral("13,45"));
    DigitaEm(fiscal->EdtFonteTrib, QStringLiteral("ibpt"));
    fiscal->chkCofinsPadrao->click();
    EXPECT_TRUE(frm->BtnPost->isEnabled());
    frm->BtnPost->click();
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(b.Valor(QStringLiteral("SELECT CM_SOT_TRIB_ISSQN || '|' || CM_VAL_ALQ || '|' || CM_COD_LST_SV || '|' || "
                                     "CM_IND_ISS_SV || '|' || CM_IND_INCENT_SV || '|' || CM_COD_SV_NFE || '|' || "
                                     "CM_NUM_PROC_SV || '|' || CM_POR_CNT_TRIB || '|' || CM_FONTE_TRIB || '|' || "
                                     "CM_COFINS_PDR || CM_PIS_PDR FROM TAB_CAD_SV WHERE CM_COD_SV = 5"))
                  .toString(),
              QStringLiteral("R|2.50|14.01|3|2|1401|PROC-77|13.45|IBPT|SN"));

    // A CFOP typed into the grid as the default, saved, and a repeated one refused on the tab.
    fiscal->BtnNovoCFOP->click();
    celula(0, 0, QStringLiteral("5933"));
    celula(0, 1, QStringLiteral("prestacao de servico"));
    fiscal->QryCFOP->setData(fiscal->QryCFOP->index(0, 2), Qt::Checked, Qt::CheckStateRole);
    fiscal->btnSalvarCFOP->click();
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << textos().join(QLatin1Char('|')).toStdString();
    fiscal->BtnNovoCFOP->click();
    celula(1, 0, QStringLiteral("5933"));
    celula(1, 1, QStringLiteral("outra"));
    frm->PageControl1->setCurrentWidget(frm->TabGeral);
    fiscal->btnSalvarCFOP->click();
    EXPECT_EQ(textos(), QStringList{s("Esse CFOP já foi cadastrado para esse serviço, o programa não permite CFOPs repetidos.")});
    EXPECT_EQ(frm->PageControl1->currentWidget(), frm->TabFiscal);
    EXPECT_TRUE(fiscal->btnSalvarCFOP->isEnabled());

    // Closing asks about the pending row; No drops it.
    b.msg.ditas.clear();
    frm->reject();
    EXPECT_EQ(textos(), QStringList{s("Deseja salvar as alterações no cadastro de CFOPs do serviço?")});
    EXPECT_EQ(frm->result(), QDialog::Accepted);
    j.reset();

    Abre(5);
    EXPECT_EQ(fiscal->CmbTribISSQN->currentText(), QStringLiteral("R - Retida"));
    EXPECT_EQ(fiscal->EdtAliqISS->text(), QStringLiteral("02,50"));
    EXPECT_EQ(fiscal->CmbListaSv->currentText(), QStringLiteral("14.01"));
    EXPECT_EQ(fiscal->CmbIndISS->currentText(), s("3 - Isenção"));
    EXPECT_EQ(fiscal->CmbIncentivo->currentText(), s("2 - NÃO"));
    EXPECT_EQ(fiscal->EdtNumProc->text(), QStringLiteral("PROC-77"));
    EXPECT_EQ(fiscal->EdtFonteTrib->text(), QStringLiteral("IBPT"));
    EXPECT_TRUE(fiscal->chkCofinsPadrao->isChecked());
    EXPECT_FALSE(fiscal->chkPisPadrao->isChecked());
    ASSERT_EQ(fiscal->QryCFOP->rowCount(), 1);
    EXPECT_EQ(fiscal->QryCFOP->data(fiscal->QryCFOP->index(0, 1)).toString(), QStringLiteral("PRESTACAO DE SERVICO"));
    EXPECT_EQ(fiscal->QryCFOP->data(fiscal->QryCFOP->index(0, 2), Qt::CheckStateRole).toInt(), Qt::Checked);
}

TEST_F(FiscalSvJanela, CfopPendenteResolvidoAntesDeNovoServico)
{
    servico(5, "ALINHAMENTO");
    Abre(5);
    fiscal->BtnNovoCFOP->click();
    celula(0, 0, QStringLiteral("59"));
    celula(0, 1, QStringLiteral("VENDA"));
    // Yes saves it, and a row the checks refuse keeps the register on this service.
    b.msg.respostas = {true};
    frm->BtnInsert->click();
    EXPECT_EQ(textos(), (QStringList{s("Deseja salvar as alterações no cadastro de CFOPs do serviço?"),
                                     s("O CFOP deve ser informado com 4 digitos.")}));
    EXPECT_EQ(frm->Logica().Codigo(), 5);
    EXPECT_EQ(frm->PageControl1->currentWidget(), frm->TabFiscal);
    // No drops it and the new service starts, its lists empty.
    b.msg.ditas.clear();
    frm->BtnInsert->click();
    EXPECT_EQ(textos(), QStringList{s("Deseja salvar as alterações no cadastro de CFOPs do serviço?")});
    EXPECT_EQ(frm->Logica().Estado(), TCadSv::TEstado::Inserindo);
    EXPECT_EQ(fiscal->QryCFOP->rowCount(), 0);
    EXPECT_EQ(conta(QStringLiteral("TAB_CFOP_SV")), 0);
}

TEST_F(FiscalSvJanela, BotoesAbremDialogosEOTrabalhoDeManutencao)
{
    servico(5, "ALINHAMENTO");
    {
        // A data-repair window that does not know the job yet: told, never "Processo concluído.".
        const Janelas::TRegistro antiga{QStringLiteral("TFrmManut"),
                                        [](TDMPrincipal&, QWidget* pai) -> QDialog* { return new QDialog(pai); }};
        Abre(5);
        b.msg.respostas = {true};
        fiscal->cxButton23->click();
        EXPECT_EQ(b.msg.ditas.last().texto, Janelas::kIndisponivel);
        j.reset();
    }
    {
        // A job that failed was told by the window, which closed rejected: no "Processo concluído.".
        const Janelas::TRegistro falha{QStringLiteral("TFrmManut"), [](TDMPrincipal&, QWidget* pai) -> QDialog* {
                                           auto* d = new TManutFiscalSvTeste(pai);
                                           QTimer::singleShot(0, d, &QDialog::reject);
                                           return d;
                                       }};
        Abre(5);
        b.msg.ditas.clear();
        b.msg.respostas = {true};
        fiscal->cxButton23->click();
        for (const auto& d : std::as_const(b.msg.ditas))
            EXPECT_NE(d.texto, s("Processo concluído."));
        j.reset();
    }
    // The job is read while its dialog runs: its opener frees it once it closes.
    std::optional<bool> marcado;
    const Janelas::TRegistro registro{QStringLiteral("TFrmManut"), [&](TDMPrincipal&, QWidget* pai) -> QDialog* {
                                          auto* manut = new TManutFiscalSvTeste(pai);
                                          QTimer::singleShot(0, manut, [&marcado, manut] {
                                              marcado = manut->bPISSTPadraoSV;
                                              manut->accept();
                                          });
                                          return manut;
                                      }};
    Abre(5);
    b.msg.ditas.clear();
    b.msg.respostas = {true};
    fiscal->cxButton23->click();
    ASSERT_TRUE(marcado.has_value());
    EXPECT_TRUE(*marcado);
    EXPECT_EQ(b.msg.ditas.last().texto, s("Processo concluído."));
    EXPECT_EQ(b.msg.ditas.last().titulo, kInformacao);

    // "Definir/Alterar" opens the service's own dialog on it; the summary follows what it saved.
    QTimer::singleShot(0, [this] {
        auto* d = qobject_cast<TFrmPisCofinsSV*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->property("iCodEst").toInt(), 5);
        DigitaEm(d->DbLookSituTrib->lineEdit(), QStringLiteral("TESTE TRIBUTAVEL ALIQUOTA BASICA"));
        DigitaEm(d->EdtAliqPercent, QStringLiteral("0,65"));
        d->cxButton6->click();
    });
    b.msg.ditas.clear();
    fiscal->cxButton12->click();
    EXPECT_TRUE(b.msg.ditas.isEmpty()) << textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(fiscal->EdtSitu[0]->text(), QStringLiteral("01"));
    EXPECT_EQ(fiscal->EdtTipo[0]->text(), QStringLiteral("Percentual"));
    EXPECT_EQ(fiscal->EdtAliq[0]->text(), QStringLiteral("0,65"));
}

} // namespace

#include "FiscalSvTest.moc"
