#include "principal/FrmAuxPesq.h"

#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "principal/AuxPesq.h"
#include "ui/Controles.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

enum { kPapelTipo = Qt::UserRole, kPapelCodigo, kPapelNivel };

} // namespace

int TFrmAuxPesq::CodigoTela(const QString& sTipo)
{
    const QString a = AuxPesq::Abertura(sTipo);
    if (a == QLatin1String("CLI"))
        return 1;
    if (a == QLatin1String("FOR"))
        return 16;
    if (a == QLatin1String("PROD"))
        return 8;
    if (a == QLatin1String("OS"))
        return 22;
    if (sTipo.trimmed() == QLatin1String("OCC"))
        return 23;
    if (sTipo.trimmed() == QLatin1String("OCA"))
        return 24;
    return 0;
}

TFrmAuxPesq::TFrmAuxPesq(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(QStringLiteral("FrmAuxPesq"));
    setWindowTitle(QStringLiteral("Auxilar de pesquisa"));
    setWindowFlag(Qt::Tool);
    m_p.LigaPrevineFormHide(this);
    auto* lay = new QVBoxLayout(this);
    DbGridPesqGer = cria<QTreeWidget>(this, "DbGridPesqGer");
    DbGridPesqGer->setHeaderHidden(true);
    DbGridPesqGer->setColumnCount(1);
    lay->addWidget(DbGridPesqGer);
    connect(DbGridPesqGer, &QTreeWidget::itemExpanded, this, &TFrmAuxPesq::expande);
    connect(DbGridPesqGer, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* i) { duploClique(i); });
    DuploClick = [this](const QString& sTipo, int iCodPk) {
        const QString a = AuxPesq::Abertura(sTipo);
        if (!m_p.TemAutorizacao(CodigoTela(sTipo)))
            return;
        if (a == QLatin1String("CLI")) {
            Janelas::AbreModal(QStringLiteral("TFrmNovoCadcli"), m_p, this, {{"iCodAbre", iCodPk}});
        } else if (a == QLatin1String("FOR")) {
            Janelas::AbreModal(QStringLiteral("TFrmCadFornec"), m_p, this, {{"iCodSelFor", iCodPk}});
        } else if (a == QLatin1String("OS")) {
            Janelas::AbreModal(QStringLiteral("TFrmOs"), m_p, this, {{"iCodOS", iCodPk}});
        }
    };
    resize(620, 480);
}

void TFrmAuxPesq::CarregaPesq(const QString& sBusca)
{
    sTexto = sBusca;
    DbGridPesqGer->clear();
    for (const AuxPesq::TTipo& t : AuxPesq::CarregaPesq(m_p.DBAUTO(), sBusca)) {
        const int tela = CodigoTela(t.sTipo);
        if (tela > 0 && !m_p.TemAutorizacaoAcesso(tela))
            continue;
        auto* item = new QTreeWidgetItem(DbGridPesqGer, {t.QtdReg()});
        item->setData(0, kPapelTipo, t.sTipo);
        item->setData(0, kPapelNivel, 0);
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
}

void TFrmAuxPesq::expande(QTreeWidgetItem* item)
{
    const int nivel = item->data(0, kPapelNivel).toInt();
    if (item->childCount() > 0)
        return;
    const QString tipo = item->data(0, kPapelTipo).toString();
    const QList<AuxPesq::TLinha> linhas = nivel == 0 ? AuxPesq::Linhas(m_p.DBAUTO(), tipo, sTexto)
                                                     : AuxPesq::Veiculos(m_p.DBAUTO(), item->data(0, kPapelCodigo).toInt());
    for (const AuxPesq::TLinha& l : linhas) {
        auto* filho = new QTreeWidgetItem(item, {nivel == 0 ? QString::number(l.iCodigo) + QStringLiteral(" - ") + l.sDescricao
                                                            : l.sDescricao});
        filho->setData(0, kPapelTipo, nivel == 0 ? tipo : QStringLiteral("CLI"));
        filho->setData(0, kPapelCodigo, l.iCodigo);
        filho->setData(0, kPapelNivel, nivel + 1);
        // Only a customer opens into his vehicles.
        if (nivel == 0 && tipo == QLatin1String("CLI"))
            filho->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    if (linhas.isEmpty())
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

void TFrmAuxPesq::duploClique(QTreeWidgetItem* item)
{
    if (item->data(0, kPapelNivel).toInt() == 0 || !DuploClick)
        return;
    DuploClick(item->data(0, kPapelTipo).toString(), item->data(0, kPapelCodigo).toInt());
}

TPesquisaRapida::TPesquisaRapida(TDMPrincipal& principal, QWidget* pai) : QObject(pai), m_p(principal), m_pai(pai)
{
    Edtpesquisa = cria<QLineEdit>(pai, "Edtpesquisa");
    Edtpesquisa->setPlaceholderText(QStringLiteral("Pesquisar"));
    connect(Edtpesquisa, &QLineEdit::textEdited, Edtpesquisa, [this](const QString& t) {
        const int c = Edtpesquisa->cursorPosition();
        Edtpesquisa->setText(t.toUpper());
        Edtpesquisa->setCursorPosition(c);
    });
    Btnpesq = cria<QToolButton>(pai, "Btnpesq");
    Btnpesq->setText(QStringLiteral("Pesquisar"));
    connect(Edtpesquisa, &QLineEdit::returnPressed, this, &TPesquisaRapida::MontaAssistente);
    connect(Btnpesq, &QToolButton::clicked, this, &TPesquisaRapida::MontaAssistente);
}

void TPesquisaRapida::MontaAssistente()
{
    const QString texto = Edtpesquisa->text();
    const QString recusa = AuxPesq::Recusa(texto);
    if (!recusa.isEmpty()) {
        m_p.Mensagens().Informacao(recusa, kAviso);
        return;
    }
    if (!Resultado || Resultado->sTexto != texto) {
        delete Resultado;
        Resultado = new TFrmAuxPesq(m_p, m_pai ? m_pai->window() : nullptr);
        try {
            Resultado->CarregaPesq(texto);
        } catch (const std::exception& e) {
            m_p.RegistraLOGERRO(QStringLiteral("ERRO"), QString::fromUtf8(e.what()));
        }
    }
    Resultado->show();
    Resultado->raise();
}
