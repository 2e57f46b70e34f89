#include "fiscal/nfse/comum/ControlesNFSe.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "database/SqlLinhas.h"
#include "dfe/core/Rotinas.h"
#include "ui/Editores.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace ControlesNFSe {

QComboBox* Combo(QWidget* pai, const char* nome, const QList<QPair<const char*, const char*>>& opcoes)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(s(nome));
    c->setEditable(true);
    for (const auto& [texto, valor] : opcoes)
        c->addItem(s(texto), s(valor));
    return c;
}

QList<QPair<const char*, const char*>> TiposRps()
{
    return {{"RPS", "1"}, {"Nota Fiscal Conjugada (Mista)", "2"}, {"Cupom", "3"}};
}

QList<QPair<const char*, const char*>> Naturezas()
{
    return {{"1 - Tributação no município", "1"},
            {"2 - Tributação fora do município", "2"},
            {"3 - Isenção", "3"},
            {"4 - Imune", "4"},
            {"5 - Exigibilidade suspensa por decisão judicial", "5"},
            {"6 - Exigibilidade suspensa por procedimento administrativo", "6"},
            {"7 - Não Incidência", "7"}};
}

QList<QPair<const char*, const char*>> Regimes()
{
    return {{"1 - Microempresa municipal", "1"}, {"2 - Estimativa", "2"}, {"3 - Sociedade de profissionais", "3"}, {"4 - Cooperativa", "4"}};
}

QList<QPair<const char*, const char*>> RegimesZv()
{
    // The ABRASF four, with none before them and the engine's five after.
    QList<QPair<const char*, const char*>> r{{"0 - Nenhum", "0"}};
    r += Regimes();
    r += {{"5 - Microempresario individual", "5"},
          {"6 - Microempresario empresa PP", "6"},
          {"7 - Lucro Real", "7"},
          {"8 - Lucro Presumido", "8"},
          {"9 - Simples Nacional", "9"}};
    return r;
}

QList<QPair<const char*, const char*>> SituacoesIss()
{
    return {{"1 - Retida", "1"}, {"2 - Normal", "2"}, {"3 - Substituição tributária", "3"}};
}

TLigacaoNFSe LigaCombo(QComboBox* c, std::function<QString()> le, std::function<void(const QString&)> grava)
{
    return {[c, le] {
                const int i = c->findData(le().trimmed());
                if (i >= 0)
                    c->setCurrentIndex(i);
                else {
                    c->setCurrentIndex(-1);
                    if (c->isEditable())
                        c->setEditText(le().trimmed());
                }
            },
            [c, grava] {
                const int i = c->currentIndex();
                grava(i >= 0 && c->itemText(i) == c->currentText() ? c->itemData(i).toString() : c->currentText().trimmed());
            },
            c};
}

TLigacaoNFSe LigaSimNao(QCheckBox* c, std::function<QString()> le, std::function<void(const QString&)> grava)
{
    return {[c, le] { c->setChecked(le().trimmed() == QLatin1String("1")); },
            [c, le, grava] {
                // An empty value left unticked stays empty (Betha's new row asks for the Simples option).
                if (!c->isChecked() && le().trimmed().isEmpty())
                    return;
                grava(c->isChecked() ? QStringLiteral("1") : QStringLiteral("2"));
            },
            c};
}

TLigacaoNFSe LigaTexto(QLineEdit* e, std::function<QString()> le, std::function<void(const QString&)> grava)
{
    return {[e, le] { e->setText(le()); }, [e, grava] {
                if (!e->isReadOnly())
                    grava(e->text());
            },
            e};
}

TLigacaoNFSe LigaValor(TEditValor* e, std::function<double()> le, std::function<void(double)> grava)
{
    return {[e, le] { e->DefineValor(le()); }, [e, grava] {
                double d = 0;
                if (e->LeValor(d))
                    grava(d);
            },
            e};
}

QLineEdit* Texto(QWidget* pai, const char* nome, int n, bool bSo)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(s(nome));
    e->setMaxLength(n);
    e->setReadOnly(bSo);
    return e;
}

void ItemDaLista(QLineEdit* e)
{
    // One more than the four digits, so that a pasted "14.01" arrives whole before its point goes.
    e->setMaxLength(5);
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString digitos = ZvUtil::OnlyDigits(t).left(4);
        if (digitos != t)
            e->setText(digitos);
    });
}

void AbaCliente(QTabWidget* abas, const QString& sGrupo, const QList<QPair<const char*, const char*>>& campos,
                QList<QPair<QLineEdit*, QString>>& cliente, QPushButton*& btnEditaCli)
{
    auto* dest = new QWidget(abas);
    auto* ld = new QVBoxLayout(dest);
    auto* grpCli = new QGroupBox(sGrupo, dest);
    auto* lcf = new QFormLayout(grpCli);
    for (const auto& [rotulo, coluna] : campos) {
        auto* e = Texto(grpCli, "", 200, true);
        e->setObjectName(s("EdtCli_") + s(coluna));
        lcf->addRow(s(rotulo), e);
        cliente << qMakePair(e, s(coluna));
    }
    ld->addWidget(grpCli);
    btnEditaCli = new QPushButton(s("Alterar dados do Cliente"), dest);
    btnEditaCli->setObjectName(s("btnEditaCli"));
    ld->addWidget(btnEditaCli);
    abas->addTab(dest, s("Destinatário"));
}

void MostraCliente(TDMPrincipal& p, const QVariant& iCodCli, const QList<QPair<QLineEdit*, QString>>& cliente)
{
    const QVariantMap c = Sql::PrimeiraLinha(p.DBAUTO(), s("SELECT * FROM TAB_CAD_CLI WHERE CM_COD_CLI = ?"), {iCodCli});
    for (const auto& [e, col] : cliente) {
        if (col == QLatin1String("Pessoa"))
            e->setText(c.isEmpty() ? QString()
                                   : c.value(s("CM_PES_SOA")).toString().trimmed() == QLatin1String("F") ? s("Física") : s("Jurídica"));
        else
            e->setText(c.value(col).toString());
    }
}

void EditaCliente(TDMPrincipal& p, QWidget* janela, int iCodCli)
{
    if (!Janelas::Existe(s("TFrmNovoCadcli"))) {
        p.Mensagens().Aviso(Janelas::kIndisponivel, kAviso);
        return;
    }
    Janelas::AbreModalEsmaecido(s("TFrmNovoCadcli"), p, janela, {{"iCodAbre", iCodCli}});
}

void BarraPreparacao(QWidget* janela, QBoxLayout* lay, QPushButton*& salvar, QPushButton*& emitir, QPushButton*& imprimir,
                     QPushButton*& configuracoes, QPushButton*& excluir)
{
    auto* barra = new QHBoxLayout;
    salvar = new QPushButton(s("Salvar"), janela);
    salvar->setObjectName(s("BtnSalvar"));
    emitir = new QPushButton(s("Emitir"), janela);
    emitir->setObjectName(s("cxButton4"));
    imprimir = new QPushButton(s("Imprimir"), janela);
    imprimir->setObjectName(s("cxButton5"));
    configuracoes = new QPushButton(s("Configurações"), janela);
    configuracoes->setObjectName(s("cxButton7"));
    excluir = new QPushButton(s("Excluir RPS"), janela);
    excluir->setObjectName(s("cxButton8"));
    for (QPushButton* b : {salvar, emitir, imprimir, configuracoes, excluir})
        barra->addWidget(b);
    lay->addLayout(barra);
}

void LigaAlteracoes(QWidget* janela, const bool& bMostrando, const std::function<void()>& alterou)
{
    const auto f = [&bMostrando, alterou] {
        if (!bMostrando)
            alterou();
    };
    for (QLineEdit* e : janela->findChildren<QLineEdit*>())
        QObject::connect(e, &QLineEdit::textEdited, janela, f);
    for (QPlainTextEdit* e : janela->findChildren<QPlainTextEdit*>())
        QObject::connect(e, &QPlainTextEdit::textChanged, janela, f);
    for (QCheckBox* c : janela->findChildren<QCheckBox*>())
        QObject::connect(c, &QCheckBox::toggled, janela, f);
    for (QComboBox* c : janela->findChildren<QComboBox*>())
        QObject::connect(c, &QComboBox::currentTextChanged, janela, f);
}

} // namespace ControlesNFSe
