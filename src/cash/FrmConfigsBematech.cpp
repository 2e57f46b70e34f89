/*
 * Lists the Bematech configurations and opens other dialogs, by class name, to create or edit
 * them. The grid is read again after each of these actions, whatever its outcome, so it follows
 * the database and not the dialogs' results. The buttons work on the code of the grid's current
 * row.
 */
#include "cash/FrmConfigsBematech.h"

#include "devices/ConfigsBematech.h"
#include "cash/FrmSelCfgMp.h"
#include "ui/Cadastro.h"
#include "ui/Controles.h"
#include "context/DMPrincipal.h"
#include "context/Janelas.h"
#include "core/Mensagens.h"
#include "core/Utf8.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

REGISTRA_JANELA(TFrmConfigsBematech);

TFrmConfigsBematech::TFrmConfigsBematech(TDMPrincipal& principal, QWidget* parent) : QDialog(parent), m_p(principal)
{
    setObjectName(s("FrmConfigsBematech"));
    setWindowTitle(s("CONFIGURAÇÕES BEMATECH"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* raiz = new QVBoxLayout(this);
    DbGridConfigs = CriaGradeConfigsBematech(this);
    raiz->addWidget(DbGridConfigs, 1);
    auto* botoes = new QHBoxLayout;
    BtnNovo = cria<QPushButton>(this, "BtnNovo");
    BtnNovo->setText(s("Novo"));
    BtnAlterar = cria<QPushButton>(this, "BtnAlterar");
    BtnAlterar->setText(s("Alterar"));
    BtnApagar = cria<QPushButton>(this, "BtnApagar");
    BtnApagar->setText(s("Apagar"));
    BtnFechar = cria<QPushButton>(this, "BtnFechar");
    BtnFechar->setText(s("Fechar"));
    for (QPushButton* b : {BtnNovo, BtnAlterar, BtnApagar})
        botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(BtnFechar);
    raiz->addLayout(botoes);
    connect(BtnNovo, &QPushButton::clicked, this, &TFrmConfigsBematech::BtnNovoClick);
    connect(BtnAlterar, &QPushButton::clicked, this, &TFrmConfigsBematech::BtnAlterarClick);
    // The slot takes no arguments and uses the current row, which the double click has just set.
    connect(DbGridConfigs, &QTableWidget::cellDoubleClicked, this, &TFrmConfigsBematech::BtnAlterarClick);
    connect(BtnApagar, &QPushButton::clicked, this, &TFrmConfigsBematech::BtnApagarClick);
    connect(BtnFechar, &QPushButton::clicked, this, &QDialog::reject);
    resize(620, 400);
}

void TFrmConfigsBematech::showEvent(QShowEvent* e)
{
    // Skipped when Carrega was already called before the dialog was shown.
    if (!m_carregado)
        Carrega();
    QDialog::showEvent(e);
}

void TFrmConfigsBematech::Carrega()
{
    // Set before reading, so a failed read is not repeated at the next show; the button actions
    // still read again.
    m_carregado = true;
    TentaCadastro(m_p, [&] { PreencheGradeConfigsBematech(DbGridConfigs, ConfigsBematech::Lista(m_p)); });
}

void TFrmConfigsBematech::BtnNovoClick()
{
    // -1 stands for a configuration that does not exist yet.
    Janelas::AbreModal(s("TFrmConfigBematech"), m_p, this, {{"iCodMP", -1}});
    Carrega();
}

void TFrmConfigsBematech::BtnAlterarClick()
{
    const int iCod = ConfigBematechAtual(DbGridConfigs);
    // Zero or less means there is no row to act on, as in an empty grid.
    if (iCod <= 0) {
        m_p.Mensagens().Aviso(s("Nenhuma configuração na grade para ser editada."), kAviso);
        return;
    }
    Janelas::AbreModal(s("TFrmConfigBematech"), m_p, this, {{"iCodMP", iCod}});
    Carrega();
}

void TFrmConfigsBematech::BtnApagarClick()
{
    const int iCod = ConfigBematechAtual(DbGridConfigs);
    if (iCod <= 0) {
        m_p.Mensagens().Aviso(s("Nenhuma configuração na grade para ser apagada."), kAviso);
        return;
    }
    TentaCadastro(m_p, [&] {
        // The function passed here is the logic's way to ask for the replacement configuration.
        // The chosen code comes back in the dialog's iSelecionada property, which starts at -1, so
        // closing without a choice, or a dialog that cannot be created, gives -1.
        ConfigsBematech::Apaga(m_p, iCod, [&] {
            const auto sel = Janelas::CriaModal(s("TFrmSelCfgMp"), m_p, this, {{"iCodMp", iCod}, {"iSelecionada", -1}});
            if (!sel)
                return -1;
            sel->exec();
            return sel->property("iSelecionada").toInt();
        });
    });
    Carrega();
}
