#include "maintenance/PreparaPasta.h"

#include "core/Instalacao.h"
#include "core/Utf8.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TFrmMsgProgresso::TFrmMsgProgresso(const QString& sTitulo, const char* nome, QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::fromLatin1(nome));
    setWindowTitle(sTitulo);
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* grupo = new QGroupBox(sTitulo, this);
    Panel = new QLabel(s("Aguarde..."), grupo);
    Panel->setObjectName(s("Panel"));
    Progress = new QProgressBar(grupo);
    Progress->setObjectName(s("Progress"));
    auto* lg = new QVBoxLayout(grupo);
    lg->addWidget(Panel);
    lg->addWidget(Progress);
    (new QVBoxLayout(this))->addWidget(grupo);
    setFixedSize(380, 130);
}

TFrmMsgPreparaPc::TFrmMsgPreparaPc(QWidget* parent) : TFrmMsgProgresso(s("PREPARANDO COMPUTADOR"), "FrmMsgPreparaPc", parent) {}

TFrmMsgCriaBD::TFrmMsgCriaBD(QWidget* parent) : TFrmMsgProgresso(s("CRIANDO BANCO DE DADOS"), "FrmMsgCriaBD", parent) {}

namespace PreparaPasta {

bool GiraLogTxt()
{
    const QString log = Instalacao::Arquivo(QStringLiteral("Log.Txt"));
    if (QFileInfo(log).size() <= kLimiteLogTxt)
        return false;
    const QString log2 = Instalacao::Arquivo(QStringLiteral("Log2.Txt"));
    QFile::remove(log2);
    return QFile::rename(log, QFileInfo(log).absolutePath() + QStringLiteral("/Log2.Txt"));
}

namespace {

bool copiaAnteriorPreparaPasta(const QString& arquivo, const QList<QByteArray>& anteriores)
{
    if (anteriores.isEmpty())
        return false;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(&f);
    return anteriores.contains(h.result().toHex());
}

} // namespace

QList<TArquivoEmbutido> ArquivosEmbutidos()
{
    // The services text of the versions that shipped the NFC-e addresses of SP alone.
    QList<TArquivoEmbutido> lista{{QStringLiteral(":/fiscal/servicos/ZvNFeServicos.ini"), QStringLiteral("ZvNFeServicos.ini"),
                                   {QByteArrayLiteral("db60dfc41d220e6dca69fa2c823f9c5960e4cb29e1cc4e6c39cdd4e301487717"),
                                    QByteArrayLiteral("b89b419d1da0d8aafbfd27ec87f8d2ff63a865b82654bb47c225972635c696a8")}}};
    // The folder the fiscal engine reads its schemas from.
    for (const char* xsd : {"leiauteCCe_v1.00.xsd", "envCCe_v1.00.xsd", "tiposBasico_v1.03.xsd", "xmldsig-core-schema_v1.01.xsd",
                            "envEventoCancNFe_v1.00.xsd", "leiauteEventoCancNFe_v1.00.xsd"})
        lista.append({QStringLiteral(":/fiscal/nfe/preparacao/schemas/") + QLatin1String(xsd),
                      QStringLiteral("Schemas/") + QLatin1String(xsd)});
    return lista;
}

QStringList EscreveArquivosEmbutidos()
{
    QStringList falhas;
    for (const TArquivoEmbutido& a : ArquivosEmbutidos()) {
        const QString alvo = Instalacao::Arquivo(a.alvo);
        // One already there stays, unless it is an earlier version's copy nobody edited; a
        // folder in its place is a failure to write it.
        if (QFileInfo(alvo).isFile() && !copiaAnteriorPreparaPasta(alvo, a.anteriores))
            continue;
        if (!QDir().mkpath(QFileInfo(alvo).absolutePath()) || !Instalacao::CopiaInteiro(a.recurso, alvo))
            falhas << a.alvo;
    }
    return falhas;
}

void Servidor(bool bPrimeira)
{
    std::unique_ptr<TFrmMsgPreparaPc> janela;
    if (bPrimeira && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        janela = std::make_unique<TFrmMsgPreparaPc>();
        janela->Progress->setRange(0, 4);
        janela->show();
        QApplication::processEvents();
    }
    const auto avanca = [&] {
        if (janela) {
            janela->Progress->setValue(janela->Progress->value() + 1);
            QApplication::processEvents();
        }
    };
    avanca();
    const QStringList falhas = EscreveArquivosEmbutidos();
    if (!falhas.isEmpty())
        Instalacao::AcrescentaLogTxt(QStringLiteral("Não foi possível gravar: ") + falhas.join(QStringLiteral(", ")));
    avanca();
    GiraLogTxt();
    avanca();
    QDir().mkpath(Instalacao::Arquivo(QStringLiteral("IMPTEMP")));
    avanca();
}

bool AssumeBancosAntigos()
{
    // Names inside the installation, as Instalacao takes them (found there in any case).
    const QString pasta = Instalacao::Existe(QStringLiteral("Firebird20.txt")) ? QStringLiteral("DB/") : QString();
    const auto em = [&](const char* n) { return pasta + QLatin1String(n); };
    const auto caminho = [&](const char* n) { return Instalacao::Arquivo(em(n)); };
    bool mudou = false;
    if (Instalacao::Existe(em("QUELLOX.CDB"))) {
        // A current database is never deleted: with an older ZAVOR_OLD.CDB in the way both stay.
        if (Instalacao::Existe(em("ZAVOR.CDB")) && !Instalacao::Renomeia(em("ZAVOR.CDB"), em("ZAVOR_OLD.CDB")))
            return false;
        QFile::remove(caminho("QUELLOX_PARSE.CDB"));
        QFile::copy(caminho("QUELLOX.CDB"), caminho("QUELLOX_PARSE.CDB"));
        mudou = Instalacao::Renomeia(em("QUELLOX.CDB"), em("ZAVOR.CDB"));
    }
    if (Instalacao::Existe(em("AUTO.CDB"))) {
        QFile::remove(caminho("AUTO_PARSE.CDB"));
        mudou = Instalacao::Renomeia(em("AUTO.CDB"), em("AUTO_PARSE.CDB")) || mudou;
    }
    return mudou;
}

} // namespace PreparaPasta
