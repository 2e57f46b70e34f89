#include "ui/CamposExterior.h"

#include "core/Utf8.h"
#include "ui/Controles.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace EnderecoExterior {

bool Eh(const QString& sUF)
{
    return sUF.trimmed().compare(QLatin1String("EX"), Qt::CaseInsensitive) == 0;
}

const QList<QPair<QString, QString>>& MotivosSemNif()
{
    static const QList<QPair<QString, QString>> l = {{QStringLiteral("0"), s("Não informado na nota de origem")},
                                                      {QStringLiteral("1"), s("Dispensado do NIF")},
                                                      {QStringLiteral("2"), s("Não exigência do NIF")}};
    return l;
}

} // namespace EnderecoExterior

void TCamposExterior::Cria(QWidget* pai, QGridLayout* grade, int iLinha, int iColunas)
{
    Rotulo = new QLabel(s("Exterior: país (ISO), cidade, estado/província, motivo sem NIF"), pai);
    CmbPaisIso = cria<QComboBox>(pai, "CmbPaisIso");
    EdtCidExt = cria<QLineEdit>(pai, "EdtCidExt");
    EdtEstExt = cria<QLineEdit>(pai, "EdtEstExt");
    CmbNaoNif = cria<QComboBox>(pai, "CmbNaoNif");
    CmbNaoNif->addItem(QString(), QString());
    for (const auto& [codigo, texto] : EnderecoExterior::MotivosSemNif())
        CmbNaoNif->addItem(codigo + QStringLiteral(" - ") + texto, codigo);
    EdtCidExt->setPlaceholderText(s("Cidade no exterior"));
    EdtEstExt->setPlaceholderText(s("Estado/província"));
    EdtCidExt->setMaxLength(60);
    EdtEstExt->setMaxLength(60);
    const int terco = qMax(1, iColunas / 3);
    grade->addWidget(Rotulo, iLinha, 0, 1, iColunas);
    grade->addWidget(CmbPaisIso, iLinha + 1, 0, 1, terco);
    grade->addWidget(EdtCidExt, iLinha + 1, terco, 1, terco);
    grade->addWidget(EdtEstExt, iLinha + 1, 2 * terco, 1, iColunas - 2 * terco);
    grade->addWidget(CmbNaoNif, iLinha + 2, 0, 1, iColunas);
}

void TCamposExterior::CarregaPaises(const QSqlDatabase& db)
{
    CmbPaisIso->clear();
    CmbPaisIso->addItem(QString(), QString());
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT CM_PAIS, CM_COD_ISO FROM TAB_PAIS_ISO ORDER BY CM_PAIS")))
        while (q.next())
            CmbPaisIso->addItem(q.value(0).toString() + QStringLiteral(" (") + q.value(1).toString() + QLatin1Char(')'), q.value(1).toString());
}

void TCamposExterior::Mostra(bool bExterior)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Rotulo, CmbPaisIso, EdtCidExt, EdtEstExt, CmbNaoNif})
        w->setVisible(bExterior);
}
