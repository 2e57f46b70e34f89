#include "taxes/ListasGrupoFiscal.h"

#include "core/Mensagens.h"
#include "core/Utf8.h"
#include "context/DMPrincipal.h"
#include "ui/ComboAoAbrir.h"
#include "taxes/NCMGrupo.h"

#include <QSignalBlocker>

TListasGrupoFiscal::TListasGrupoFiscal(TDMPrincipal& principal, QWidget* pai) : QObject(pai), m_p(principal)
{
    CmbGrupo = new TComboAoAbrir(pai);
    CmbGrupo->setObjectName(s("CmbGrupo"));
    CmbSubgrp = new TComboAoAbrir(pai);
    CmbSubgrp->setObjectName(s("CmbSubgrp"));
    CmbGrupo->setMinimumContentsLength(24);
    CmbSubgrp->setMinimumContentsLength(24);
    Reinicia();
    CmbGrupo->AoAbrir = [this] {
        const QString atual = Grupo();
        enche(CmbGrupo, GruposFiscais::Grupos(m_p));
        const int i = CmbGrupo->findText(atual);
        const QSignalBlocker b(CmbGrupo);
        CmbGrupo->setCurrentIndex(i < 0 ? 0 : i);
    };
    CmbSubgrp->AoAbrir = [this] {
        if (Grupo() == GruposFiscais::kTodos) {
            m_p.Mensagens().Aviso(s("Selecione um grupo antes de selecionar um subgrupo."), kAviso);
            return;
        }
        const QString atual = Subgrupo();
        enche(CmbSubgrp, GruposFiscais::Subgrupos(m_p, Grupo()));
        const int i = CmbSubgrp->findText(atual);
        const QSignalBlocker b(CmbSubgrp);
        CmbSubgrp->setCurrentIndex(i < 0 ? 0 : i);
    };
    connect(CmbGrupo, &QComboBox::activated, this, [this] {
        enche(CmbSubgrp, {GruposFiscais::kTodos});
        emit mudou();
    });
    connect(CmbSubgrp, &QComboBox::activated, this, [this] { emit mudou(); });
}

void TListasGrupoFiscal::enche(TComboAoAbrir* c, const QStringList& itens)
{
    const QSignalBlocker b(c);
    c->clear();
    c->addItems(itens);
    c->setCurrentIndex(0);
}

QString TListasGrupoFiscal::Grupo() const
{
    return CmbGrupo->currentText().isEmpty() ? GruposFiscais::kTodos : CmbGrupo->currentText();
}

QString TListasGrupoFiscal::Subgrupo() const
{
    return CmbSubgrp->currentText().isEmpty() ? GruposFiscais::kTodos : CmbSubgrp->currentText();
}

void TListasGrupoFiscal::Reinicia()
{
    enche(CmbGrupo, GruposFiscais::Grupos(m_p));
    enche(CmbSubgrp, {GruposFiscais::kTodos});
}
