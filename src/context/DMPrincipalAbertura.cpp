// The opening log and the command line of the start.
#include "context/DMPrincipal.h"

#include "platform/Plataforma.h"
#include "core/Instalacao.h"

#include <QFile>
#include "core/Codificacao.h"

void TDMPrincipal::RegistraAbertura(const QString& passo)
{
    if (!bLogAbertura)
        return;
    QFile f(Instalacao::Arquivo(QStringLiteral("LOGABERTURA.TXT")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw std::runtime_error("LOGABERTURA.TXT");
    const QString linha = passo + QLatin1Char(';') + QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
                          + QStringLiteral(";\r\n");
    f.write(Codificacao::ParaWindows1252(linha));
}

void TDMPrincipal::LeLinhaDeComando(const QStringList& argumentos)
{
    sCaminhoPrograma = argumentos.value(0);
    // Only the first argument counts, by case-sensitive substring; several words may be joined.
    const QString a = argumentos.value(1);
    bLogAbertura = a.contains(QLatin1String("logabertura"));
    bLogProduto = a.contains(QLatin1String("logproduto"));
    bLogOS = a.contains(QLatin1String("logos"));
    bScriptsOnly = a.contains(QLatin1String("scriptsonly"));
    bFileShift = a.contains(QLatin1String("fileshift"));
}

bool TDMPrincipal::CaminhoDeRede(const QString& caminhoPrograma)
{
    if (caminhoPrograma.startsWith(QLatin1String("//")) || caminhoPrograma.startsWith(QLatin1String("\\\\")))
        return true;
    return Plataforma::EmMontagemDeRede(caminhoPrograma);
}
