#pragma once
// What the tests of the receiving control windows share: the window opened and listed on March
// 2026, where their rows are dated; a grid or a list read back as text; the launcher's entries.
#include "core/Utf8.h"
#include "ui/AcoesLancamento.h"
#include "ui/Editores.h"
#include "ui/GrupoPeriodo.h"
#include "ui/ModeloConsulta.h"
#include "support/Janela.h"

#include <QStandardItemModel>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>

namespace CtrTeste {

// The window of that class shown, its period set to March 2026 and listed; null when it did not open.
template <typename T>
T* AbreEmMarco(std::unique_ptr<QDialog>& janela, const QString& sClasse, TDMPrincipal& principal)
{
    auto* w = MostraJanela<T>(janela, sClasse, principal);
    if (w) {
        w->Periodo->datapickini->setDate(QDate(2026, 3, 1));
        w->Periodo->Datapickfim->setDate(QDate(2026, 3, 31));
        w->Filtra();
    }
    return w;
}

// Each row of the grid's model as its cells' texts joined by "|".
inline QStringList LinhasGrade(const QStandardItemModel* m)
{
    QStringList r;
    for (int i = 0; i < m->rowCount(); ++i) {
        QStringList c;
        for (int k = 0; k < m->columnCount(); ++k)
            c << m->item(i, k)->text();
        r << c.join(QLatin1Char('|'));
    }
    return r;
}

// The column's value in each listed row, in the list's order.
inline QList<int> Codigos(const TModeloConsulta* m, const QString& sCampo)
{
    QList<int> r;
    for (int i = 0; i < m->rowCount(); ++i)
        r << m->Campo(i, sCampo).toInt();
    return r;
}

// Each of those window classes has its entry in the launcher, and it is available.
inline void ConfereLancador(std::initializer_list<const char*> classes)
{
    for (const char* classe : classes) {
        bool achou = false;
        for (const TAcaoLancamento& a : AcoesLancamento::Tabela())
            if (a.classe == s(classe)) {
                achou = true;
                EXPECT_TRUE(a.Disponivel()) << classe;
            }
        EXPECT_TRUE(achou) << classe;
    }
}

} // namespace CtrTeste
