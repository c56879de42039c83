// A stand-in for a Wayland platform plug-in: it declares the platform keys
// in its metadata, as Qt's own plug-ins do, and does nothing else. The tests
// copy it into plug-in folders under any file name.
#include <QObject>

class FakeWaylandPlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE "fakewayland.json")
};

#include "fakewayland.moc"
