#include "ui/Estilos.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

namespace Estilos {

namespace {

// The desktop's style, as the application was made with it, taken before any change.
QString estiloInicial()
{
    static const QString nome = QApplication::style() ? QApplication::style()->name() : QString();
    return nome;
}

} // namespace

QStringList Disponiveis()
{
    QStringList r{kNativo};
    r << QStyleFactory::keys();
    return r;
}

bool Aplica(const QString& sNome)
{
    const QString inicial = estiloInicial();
    QString chave;
    if (sNome == kNativo) {
        chave = inicial;
    } else {
        for (const QString& k : QStyleFactory::keys())
            if (k.compare(sNome, Qt::CaseInsensitive) == 0)
                chave = k;
    }
    if (chave.isEmpty())
        return false;
    if (!QApplication::style() || QApplication::style()->name().compare(chave, Qt::CaseInsensitive) != 0)
        QApplication::setStyle(chave);
    return true;
}

} // namespace Estilos
