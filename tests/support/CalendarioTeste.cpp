#include "support/CalendarioTeste.h"

#include "core/Calendario.h"

#include <QFile>

namespace CalendarioTeste {

void Acrescenta(const TTesteInstalacao& inst, const QString&, const QByteArray& linhas)
{
    QByteArray r;
    QFile atual(inst.Caminho(QStringLiteral("Calendario.csv")));
    if (atual.open(QIODevice::ReadOnly))
        r = atual.readAll();
    else
        r = "regra;documento;de;ate;ambiente;valor;fonte\n";
    if (!r.isEmpty() && !r.endsWith('\n'))
        r += '\n';
    r += linhas;
    if (!r.endsWith('\n'))
        r += '\n';
    inst.Escreve(QStringLiteral("Calendario.csv"), r);
}

void InutilizacaoAtende(const TTesteInstalacao& inst)
{
    // A row of the document itself is taken before the shipped one of every document.
    Acrescenta(inst, QStringLiteral("inutilizacao.encerrada.sp"),
               "inutilizacao.encerrada.sp;NFe;2026-11-11;;;0;serviço que ainda atende (teste)\n"
               "inutilizacao.encerrada.sp;NFCe;2026-11-11;;;0;serviço que ainda atende (teste)\n");
}

void LeiauteSped(const TTesteInstalacao& inst, int iAno, const char* codigo)
{
    Acrescenta(inst, QStringLiteral("sped.efd.leiaute"),
               QStringLiteral("sped.efd.leiaute;SPED;%1-01-01;%1-12-31;;%2;ato publicado depois da versão\n")
                   .arg(iAno)
                   .arg(QString::fromLatin1(codigo))
                   .toUtf8());
}

TCalendarioDoPrograma::TCalendarioDoPrograma(const QByteArray& texto) { Calendario::DefineCalendarioDoPrograma(texto); }

TCalendarioDoPrograma::~TCalendarioDoPrograma() { Calendario::DefineCalendarioDoPrograma({}); }

} // namespace CalendarioTeste
