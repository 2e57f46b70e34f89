#include "maintenance/PreparaPasta.h"

#include "core/Instalacao.h"
#include "core/Utf8.h"

#include <QApplication>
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

void Servidor(bool bPrimeira)
{
    std::unique_ptr<TFrmMsgPreparaPc> janela;
    if (bPrimeira && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        janela = std::make_unique<TFrmMsgPreparaPc>();
        janela->Progress->setRange(0, 3);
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
    GiraLogTxt();
    avanca();
    QDir().mkpath(Instalacao::Arquivo(QStringLiteral("IMPTEMP")));
    avanca();
}

bool AssumeBancosAntigos()
{
    const QString pasta = Instalacao::Existe(QStringLiteral("Firebird20.txt")) ? Instalacao::Arquivo(QStringLiteral("DB"))
                                                                                  : Instalacao::Pasta();
    const auto em = [&](const char* n) { return pasta + QLatin1Char('/') + QLatin1String(n); };
    bool mudou = false;
    if (QFileInfo::exists(em("QUELLOX.CDB"))) {
        // A current database is never deleted: with an older ZAVOR_OLD.CDB in the way both stay.
        if (QFileInfo::exists(em("ZAVOR.CDB")) && !Instalacao::Renomeia(em("ZAVOR.CDB"), em("ZAVOR_OLD.CDB")))
            return false;
        QFile::remove(em("QUELLOX_PARSE.CDB"));
        QFile::copy(em("QUELLOX.CDB"), em("QUELLOX_PARSE.CDB"));
        mudou = Instalacao::Renomeia(em("QUELLOX.CDB"), em("ZAVOR.CDB"));
    }
    if (QFileInfo::exists(em("AUTO.CDB"))) {
        QFile::remove(em("AUTO_PARSE.CDB"));
        mudou = Instalacao::Renomeia(em("AUTO.CDB"), em("AUTO_PARSE.CDB")) || mudou;
    }
    return mudou;
}

} // namespace PreparaPasta
